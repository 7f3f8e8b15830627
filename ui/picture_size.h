#pragma once
// The pixel size of a picture, read from its header alone: no pixel is decoded,
// so a 100-megapixel scan is sized in about the time its first bytes take.

#include <QSize>

class QIODevice;

namespace rasterlot {

// The width and height that Qt's image readers find in the header of the
// picture on `device`, which must be open for reading. The format is told by
// the content; where `device` is a file whose suffix names a format and the
// content is of that format, by the suffix (a TGA, which has no signature,
// would otherwise pass for a cursor; a TGA that Qt cannot read, one without
// the footer of its version 2, gives no size). An invalid QSize (or one with
// a side of 0 or less) when no reader knows the content or its header gives
// no size.
//   a 4000 x 3000 JPEG -> QSize(4000, 3000)    a text file -> QSize() (invalid)
//   "scan.jpg" that holds a TIFF -> the TIFF's size
//   "scan.tga", 321 x 203, version 2 -> QSize(321, 203)    without its footer -> QSize()
QSize ReadPictureSize(QIODevice& device);

} // namespace rasterlot
