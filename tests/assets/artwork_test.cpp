// What the artwork shows, checked pixel by pixel on the images as Qt reads them.
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr QRgb Olive = qRgb(128, 128, 0);

// The standard 16-colour palette.
constexpr std::array<QRgb, 16> Standard16{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

QImage Load(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
}

bool IsStandardColour(QRgb pixel) {
    return std::find(Standard16.begin(), Standard16.end(), pixel) != Standard16.end();
}

bool IsConstant(const QImage& image, const QRect& area) {
    const QRgb first = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// --- glyphs -----------------------------------------------------------------

struct GlyphCase {
    const char* path;
    int cell;
    QRgb figureColour; // a colour that the first cell's figure must show
};

class Glyph : public testing::TestWithParam<GlyphCase> {};

// The button shows the olive of each cell's bottom-left pixel as its face.
TEST_P(Glyph, BothCellsOnOliveWithTheFigureInside) {
    const GlyphCase& glyph = GetParam();
    const QImage image = Load(glyph.path);
    ASSERT_EQ(image.size(), QSize(2 * glyph.cell, glyph.cell));
    for (int cell = 0; cell < 2; ++cell) {
        const QRect area(cell * glyph.cell, 0, glyph.cell, glyph.cell);
        EXPECT_EQ(image.pixel(area.left(), area.bottom()), Olive) << "cell " << cell;
        EXPECT_FALSE(IsConstant(image, area)) << "cell " << cell << " has no figure";
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ASSERT_TRUE(IsStandardColour(image.pixel(x, y))) << x << "," << y;
    }
    bool found = false;
    for (int y = 0; y < glyph.cell; ++y)
        for (int x = 0; x < glyph.cell; ++x)
            found = found || image.pixel(x, y) == glyph.figureColour;
    EXPECT_TRUE(found) << "first cell lacks its colour";
}

// The disabled cell is a relief in grey and white only.
TEST_P(Glyph, SecondCellIsGreyAndWhite) {
    const GlyphCase& glyph = GetParam();
    const QImage image = Load(glyph.path);
    for (int y = 0; y < glyph.cell; ++y)
        for (int x = glyph.cell; x < 2 * glyph.cell; ++x) {
            const QRgb pixel = image.pixel(x, y);
            EXPECT_TRUE(pixel == Olive || pixel == qRgb(128, 128, 128) ||
                        pixel == qRgb(255, 255, 255))
                << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, Glyph,
    testing::Values(GlyphCase{":/assets/glyph_scan.bmp", 16, qRgb(255, 0, 0)},
                    GlyphCase{":/assets/glyph_print.bmp", 16, qRgb(255, 0, 0)},
                    GlyphCase{":/assets/glyph_help.bmp", 18, qRgb(0, 128, 128)}),
    [](const auto& info) {
        return QString::fromLatin1(info.param.path).mid(9).chopped(4).toStdString();
    });

// The arrow's head is its tallest column: right for scanning, left for printing.
int ArrowHeadColumn(const QImage& glyph) {
    int best = -1;
    int bestHeight = 0;
    for (int x = 0; x < 16; ++x) {
        int height = 0;
        for (int y = 0; y < 16; ++y)
            height += glyph.pixel(x, y) != Olive ? 1 : 0;
        if (height > bestHeight) {
            bestHeight = height;
            best = x;
        }
    }
    return best;
}

TEST(GlyphArrows, ScanPointsRightPrintPointsLeft) {
    EXPECT_GE(ArrowHeadColumn(Load(":/assets/glyph_scan.bmp")), 8);
    EXPECT_LT(ArrowHeadColumn(Load(":/assets/glyph_print.bmp")), 8);
}

// --- icon -------------------------------------------------------------------

TEST(Icon, OpaqueWithAtMostSixteenStandardColours) {
    const QImage icon = Load(":/assets/rasterlot.ico");
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
            EXPECT_TRUE(IsStandardColour(pixel)) << x << "," << y;
            colours.insert(pixel);
        }
    EXPECT_LE(colours.size(), 16);
    EXPECT_GT(colours.size(), 2) << "a mosaic, not a plain square";
}

// Each PNG is the icon drawn at its size with hard block edges, no blur.
TEST(Icon, ThemeSizesAreTheSameMosaic) {
    const QImage icon = Load(":/assets/rasterlot.ico");
    for (int size : {32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/assets/icons/rasterlot-%1.png").arg(size);
        const QImage png = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(png.size(), QSize(size, size)) << size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(png.pixel(x, y), icon.pixel(x * 32 / size, y * 32 / size))
                    << size << ": " << x << "," << y;
    }
}

// The icon of the Windows program holds the same mosaic in every size that
// Windows asks for, each drawn for its size.
TEST(Icon, WindowsIconHoldsEverySizeOfTheMosaic) {
    const QImage icon = Load(":/assets/rasterlot.ico");
    QImageReader reader(QStringLiteral(RASTERLOT_WINDOWS_ICON), "ico");
    std::vector<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        const int size = image.width();
        ASSERT_EQ(image.height(), size);
        sizes.push_back(size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(image.pixel(x, y), icon.pixel(x * 32 / size, y * 32 / size))
                    << size << ": " << x << "," << y;
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

// --- hand cursor ------------------------------------------------------------

TEST(HandCursor, BlackWhiteOrTransparentWithOpaqueFingertip) {
    const QImage cursor = Load(":/assets/hand.cur");
    ASSERT_EQ(cursor.size(), QSize(32, 32));
    int white = 0;
    int transparent = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = cursor.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                ++transparent;
                continue;
            }
            ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << "," << y;
            white += pixel == qRgb(255, 255, 255) ? 1 : 0;
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(transparent, 0);
    EXPECT_EQ(cursor.pixel(7, 1), qRgb(0, 0, 0)) << "fingertip outline at the hot spot";
    EXPECT_EQ(qAlpha(cursor.pixel(7, 0)), 0) << "nothing above the fingertip";
    EXPECT_EQ(cursor.pixel(7, 2), qRgb(255, 255, 255)) << "the white finger below its outline";
}

TEST(HandCursor, PngIsTheSameImage) {
    const QImage cursor = Load(":/assets/hand.cur");
    const QImage png = Load(":/assets/hand.png");
    ASSERT_EQ(png.size(), cursor.size());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = cursor.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            ASSERT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
            if (qAlpha(a) != 0) {
                ASSERT_EQ(a, b) << x << "," << y;
            }
        }
}

// --- picture ----------------------------------------------------------------

constexpr int SharpWidth = 138;
constexpr int Block = 18;

TEST(Picture, RightPartIsSquareBlocks) {
    const QImage picture = Load(":/assets/picture.bmp");
    ASSERT_EQ(picture.size(), QSize(300, 372));
    for (int top = 0; top < picture.height(); top += Block)
        for (int left = SharpWidth; left < picture.width(); left += Block) {
            const QRect block = QRect(left, top, Block, Block).intersected(picture.rect());
            ASSERT_TRUE(IsConstant(picture, block)) << left << "," << top;
        }
    // Neighbouring blocks differ: the picture is there, only coarse.
    EXPECT_NE(picture.pixel(SharpWidth, 0), picture.pixel(SharpWidth, 200));
}

TEST(Picture, LeftPartIsInFullDetail) {
    const QImage picture = Load(":/assets/picture.bmp");
    ASSERT_EQ(picture.size(), QSize(300, 372));
    for (int top = 0; top + Block <= picture.height(); top += Block)
        for (int left = 0; left + Block <= SharpWidth; left += Block)
            EXPECT_FALSE(IsConstant(picture, QRect(left, top, Block, Block))) << left << "," << top;
    // The detail reaches the edge of the blocks.
    EXPECT_FALSE(IsConstant(picture, QRect(SharpWidth - 4, 100, 4, 4)));
}

} // namespace
