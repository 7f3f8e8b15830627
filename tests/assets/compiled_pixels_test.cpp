// The pixels the program compiles in (assets/artwork_pixels.h, through
// ui/artwork.cpp) are the files' pixels as Qt reads them, in the format Qt
// reads them in: tools/make_assets.py writes both, and one changed without
// the other fails here.
#include "ui/artwork.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rasterlot {
namespace {

// Both as ARGB32, pixel for pixel; the first difference is named.
void ExpectSamePixels(const QImage& actual, const QImage& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

struct CompiledCase {
    const char* name;
    const char* path;
    QImage (*compiled)();
};

class CompiledPixels : public testing::TestWithParam<CompiledCase> {};

TEST_P(CompiledPixels, AreTheFilesPixelsInItsFormat) {
    const CompiledCase& image = GetParam();
    QImageReader reader(QString::fromLatin1(image.path));
    const QImage file = reader.read();
    ASSERT_FALSE(file.isNull()) << image.path << ": " << reader.errorString().toStdString();
    const QImage compiled = image.compiled();
    EXPECT_EQ(compiled.format(), file.format());
    ExpectSamePixels(compiled, file);
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, CompiledPixels,
    testing::Values(CompiledCase{"picture", ":/assets/picture.bmp", PictureArtwork},
                    CompiledCase{"glyph_scan", ":/assets/glyph_scan.bmp",
                                 [] { return GlyphStrip(GlyphArtwork::Scan); }},
                    CompiledCase{"glyph_print", ":/assets/glyph_print.bmp",
                                 [] { return GlyphStrip(GlyphArtwork::Print); }},
                    CompiledCase{"glyph_help", ":/assets/glyph_help.bmp",
                                 [] { return GlyphStrip(GlyphArtwork::Help); }},
                    CompiledCase{"hand", ":/assets/hand.png", HandArtwork}),
    [](const auto& info) { return std::string(info.param.name); });

// The hot spot lives in the cursor file's directory entry.
TEST(CompiledHand, HotSpotIsTheCursorFilesHotSpot) {
    QFile file(QStringLiteral(":/assets/hand.cur"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 22);
    const auto word = [&bytes](int offset) {
        return static_cast<int>(qFromLittleEndian<std::uint16_t>(bytes.constData() + offset));
    };
    EXPECT_EQ(HandHotSpot(), QPoint(word(10), word(12)));
}

// Every size of the Windows program's icon, and no other, each the same image
// as there: the window's icon is as sharp as the program's.
TEST(CompiledIcon, HoldsEachSizeOfTheWindowsIconPixelForPixel) {
    const QIcon icon = WindowIcon();
    QImageReader reader(QStringLiteral(RASTERLOT_WINDOWS_ICON), "ico");
    std::vector<int> fileSizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage expected = reader.read();
        ASSERT_FALSE(expected.isNull()) << reader.errorString().toStdString();
        fileSizes.push_back(expected.width());
        SCOPED_TRACE(expected.width());
        const QImage actual = icon.pixmap(expected.size(), 1.0).toImage();
        ExpectSamePixels(actual, expected);
    }
    std::vector<int> iconSizes;
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_EQ(size.height(), size.width());
        iconSizes.push_back(size.width());
    }
    EXPECT_EQ(iconSizes, fileSizes);
}

} // namespace
} // namespace rasterlot
