#pragma once
// The pixel size of a picture, read from its header alone: no pixel is decoded,
// so a 100-megapixel scan is sized in about the time its first bytes take.

#include <QSize>

class QIODevice;

namespace rasterlot {

// The width and height that Qt's image readers find in the header of the
// picture on `device`, which must be open for reading. The format is told by
// the content, never by a file name. An invalid QSize (or one with a side of
// 0 or less) when no reader knows the content or its header gives no size.
//   a 4000 x 3000 JPEG -> QSize(4000, 3000)    a text file -> QSize() (invalid)
QSize ReadPictureSize(QIODevice& device);

} // namespace rasterlot
