#include "ui/artwork.h"

#include "assets/artwork_pixels.h"

#include <QList>
#include <QPixmap>

namespace rasterlot {

namespace {

// The pixels themselves, not a copy: they live as long as the program.
QImage FromMemory(const pixels::Pixels& pixels) {
    if (pixels.palette == nullptr)
        return QImage(pixels.bytes, pixels.width, pixels.height, pixels.bytesPerLine,
                      QImage::Format_RGB888);
    QImage image(pixels.bytes, pixels.width, pixels.height, pixels.bytesPerLine,
                 QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(pixels.palette, pixels.palette + pixels.paletteSize));
    return image;
}

// Nearest pixel, by a whole factor. QImage::scaled gives the same pixels, but
// through a painter and a cleared target, which took twice as long at start.
QImage Enlarged(const QImage& mosaic, int size) {
    const int factor = size / mosaic.width();
    QImage image(size, size, mosaic.format());
    for (int y = 0; y < size; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(mosaic.constScanLine(y / factor));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            to[x] = from[x / factor];
    }
    return image;
}

} // namespace

QImage PictureArtwork() {
    return FromMemory(pixels::Picture).convertToFormat(QImage::Format_RGB32);
}

QImage GlyphStrip(GlyphArtwork glyph) {
    switch (glyph) {
    case GlyphArtwork::Scan:
        return FromMemory(pixels::GlyphScan);
    case GlyphArtwork::Print:
        return FromMemory(pixels::GlyphPrint);
    case GlyphArtwork::Help:
        return FromMemory(pixels::GlyphHelp);
    }
    return {};
}

QImage HandArtwork() {
    return FromMemory(pixels::Hand).convertToFormat(QImage::Format_ARGB32);
}

QPoint HandHotSpot() {
    return {pixels::HandHotSpotX, pixels::HandHotSpotY};
}

QIcon WindowIcon() {
    // Each size enlarges the mosaic by a whole number, pixel by pixel: hard
    // block edges, as the theme's PNG files and the Windows program's icon.
    // Kept as ARGB32, the format X11's icon property is sent in, so that no
    // size is converted again on its way to the window system.
    const QImage mosaic = FromMemory(pixels::IconMosaic).convertToFormat(QImage::Format_ARGB32);
    QIcon icon;
    for (const int size : pixels::IconSizes)
        icon.addPixmap(QPixmap::fromImage(Enlarged(mosaic, size), Qt::NoFormatConversion));
    return icon;
}

} // namespace rasterlot
