// The stored files themselves: found under ":/assets/" in a program that links
// the library statically, with the header fields that their roles require.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

namespace {

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::uint16_t Word(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + offset);
}

std::uint32_t DoubleWord(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

// "icons_rasterlot_48_png" for ":/assets/icons/rasterlot-48.png": readable test names.
std::string CaseName(const char* path) {
    std::string name = QString::fromLatin1(path).mid(9).toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

struct AssetCase {
    const char* path;
    int width;
    int height;
};

class AssetLoads : public testing::TestWithParam<AssetCase> {};

TEST_P(AssetLoads, FromTheResourcesWithItsSize) {
    const AssetCase& asset = GetParam();
    QImageReader reader(QString::fromLatin1(asset.path));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << asset.path << ": " << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), asset.width);
    EXPECT_EQ(image.height(), asset.height);
}

INSTANTIATE_TEST_SUITE_P(Artwork, AssetLoads,
                         testing::Values(AssetCase{":/assets/picture.bmp", 300, 372},
                                         AssetCase{":/assets/glyph_scan.bmp", 32, 16},
                                         AssetCase{":/assets/glyph_print.bmp", 32, 16},
                                         AssetCase{":/assets/glyph_help.bmp", 36, 18},
                                         AssetCase{":/assets/rasterlot.ico", 32, 32},
                                         AssetCase{":/assets/hand.cur", 32, 32},
                                         AssetCase{":/assets/hand.png", 32, 32},
                                         AssetCase{":/assets/icons/rasterlot-32.png", 32, 32},
                                         AssetCase{":/assets/icons/rasterlot-48.png", 48, 48},
                                         AssetCase{":/assets/icons/rasterlot-64.png", 64, 64},
                                         AssetCase{":/assets/icons/rasterlot-128.png", 128, 128},
                                         AssetCase{":/assets/icons/rasterlot-256.png", 256, 256}),
                         [](const auto& info) { return CaseName(info.param.path); });

struct BitmapCase {
    const char* path;
    int bitsPerPixel;
    std::uint32_t paletteColours;
};

class BitmapHeader : public testing::TestWithParam<BitmapCase> {};

// Uncompressed device-independent bitmaps, each of the depth of its role.
TEST_P(BitmapHeader, DepthAndNoCompression) {
    const BitmapCase& bitmap = GetParam();
    const QByteArray bytes = ReadResource(QString::fromLatin1(bitmap.path));
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(DoubleWord(bytes, 2), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_EQ(DoubleWord(bytes, 14), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(Word(bytes, 28), bitmap.bitsPerPixel);
    EXPECT_EQ(DoubleWord(bytes, 30), 0u) << "compression";
    EXPECT_EQ(DoubleWord(bytes, 46), bitmap.paletteColours);
}

INSTANTIATE_TEST_SUITE_P(Artwork, BitmapHeader,
                         testing::Values(BitmapCase{":/assets/picture.bmp", 24, 0},
                                         BitmapCase{":/assets/glyph_scan.bmp", 4, 16},
                                         BitmapCase{":/assets/glyph_print.bmp", 4, 16},
                                         BitmapCase{":/assets/glyph_help.bmp", 4, 16}),
                         [](const auto& info) { return CaseName(info.param.path); });

// One 32 x 32 image of 16 colours (4 bits per pixel) in the icon file.
TEST(IconFile, OneSixteenColourImage) {
    const QByteArray bytes = ReadResource(QStringLiteral(":/assets/rasterlot.ico"));
    ASSERT_GE(bytes.size(), 22 + 40);
    EXPECT_EQ(Word(bytes, 2), 1) << "type icon";
    EXPECT_EQ(Word(bytes, 4), 1) << "image count";
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 32);
    EXPECT_EQ(static_cast<unsigned char>(bytes[7]), 32);
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 16) << "colour count";
    const auto image = static_cast<int>(DoubleWord(bytes, 18));
    EXPECT_EQ(Word(bytes, image + 14), 4) << "bits per pixel";
}

// The hot spot lives in the cursor file's directory entry.
TEST(CursorFile, MonochromeWithHotSpotAtTheFingertip) {
    const QByteArray bytes = ReadResource(QStringLiteral(":/assets/hand.cur"));
    ASSERT_GE(bytes.size(), 22 + 40);
    EXPECT_EQ(Word(bytes, 2), 2) << "type cursor";
    EXPECT_EQ(Word(bytes, 4), 1) << "image count";
    EXPECT_EQ(Word(bytes, 10), 7) << "hot spot column";
    EXPECT_EQ(Word(bytes, 12), 1) << "hot spot row";
    const auto image = static_cast<int>(DoubleWord(bytes, 18));
    EXPECT_EQ(Word(bytes, image + 14), 1) << "bits per pixel";
}

} // namespace
