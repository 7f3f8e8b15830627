#include "ui/picture_size.h"

#include <QImageReader>

namespace rasterlot {

QSize ReadPictureSize(QIODevice& device) {
    QImageReader reader(&device);
    // A scan saved as ".jpg" that is a TIFF, or a file without an extension,
    // is sized all the same.
    reader.setDecideFormatFromContent(true);
    // The stored size: a turn by the orientation tag swaps the sides, and
    // which side is long and which short does not depend on it.
    reader.setAutoTransform(false);
    return reader.size();
}

} // namespace rasterlot
