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
    const QImage mosaic = FromMemory(pixels::IconMosaic).convertToFormat(QImage::Format_RGB32);
    QIcon icon;
    for (const int size : pixels::IconSizes)
        icon.addPixmap(QPixmap::fromImage(
            mosaic.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}

} // namespace rasterlot
