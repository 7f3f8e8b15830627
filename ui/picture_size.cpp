#include "ui/picture_size.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QImageReader>

namespace rasterlot {

namespace {

QSize StoredSize(QImageReader& reader) {
    // The stored size: a turn by the orientation tag swaps the sides, and
    // which side is long and which short does not depend on it.
    reader.setAutoTransform(false);
    return reader.size();
}

} // namespace

QSize ReadPictureSize(QIODevice& device) {
    // A format without a signature (TGA) can pass for another's header (a
    // cursor's): the reader its file's suffix names goes first, where the
    // content is its format.
    QByteArray suffix;
    if (const auto* file = qobject_cast<QFileDevice*>(&device)) {
        suffix = QFileInfo(file->fileName()).suffix().toLower().toLatin1();
        const qint64 start = device.pos();
        if (!suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix)) {
            QImageReader named(&device, suffix);
            if (named.canRead()) {
                if (const QSize size = StoredSize(named); size.isValid())
                    return size;
            }
        }
        if (!device.seek(start))
            return {};
    }
    // An icon's or a cursor's header begins as most TGAs do; a TGA that Qt's
    // reader cannot read (one without its version 2 footer) is no icon.
    if (suffix == "tga") {
        const QByteArray content = QImageReader::imageFormat(&device);
        if (content == "ico" || content == "cur")
            return {};
    }
    QImageReader reader(&device);
    // A scan saved as ".jpg" that is a TIFF, or a file without an extension,
    // is sized all the same.
    reader.setDecideFormatFromContent(true);
    return StoredSize(reader);
}

} // namespace rasterlot
