// ReadPictureSize on any bytes, through every image reader of Qt and of
// qt6-image-formats-plugins that knows the content. Checks, besides "no crash,
// leak or hang": the same bytes give the same size when read again, so the
// size never depends on what a reader left behind.
//
// Qt's readers are not instrumented, so libFuzzer would see one path for every
// input and keep a single seed. Each format found, with the kind of size it
// gave, reaches a function of its own here, so every format stays in the
// corpus and its mutations are kept apart.

#include "ui/picture_size.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <QImageReader>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::array<const char*, 17> kFormats{"png", "jpeg", "bmp",  "gif", "tiff", "webp",
                                               "ppm", "pgm",  "pbm",  "xpm", "xbm",  "ico",
                                               "cur", "icns", "wbmp", "tga", "svg"};
// Per format and one unknown: no size, a side of 0 or less, up to 64 pixels, more.
constexpr std::size_t kKinds = 4;
constexpr std::size_t kPlaces = (kFormats.size() + 1) * kKinds;

volatile unsigned reached = 0;

template <std::size_t N> void Reach() {
    reached = reached + N;
}

template <std::size_t... N> constexpr auto Places(std::index_sequence<N...>) {
    return std::array<void (*)(), sizeof...(N)>{&Reach<N>...};
}

void Mark(const QByteArray& format, const QSize& size) {
    std::size_t index = kFormats.size();
    for (std::size_t i = 0; i < kFormats.size(); ++i)
        if (format == kFormats[i])
            index = i;
    std::size_t kind = 3;
    if (!size.isValid())
        kind = 0;
    else if (size.isEmpty())
        kind = 1;
    else if (size.width() <= 64 && size.height() <= 64)
        kind = 2;
    static constexpr auto places = Places(std::make_index_sequence<kPlaces>());
    places[index * kKinds + kind]();
}

QSize SizeOf(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return rasterlot::ReadPictureSize(buffer);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The plugins are found as the program finds them: through the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_picture_size";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QSize first = SizeOf(bytes);
    const QSize second = SizeOf(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Mark(QImageReader::imageFormat(&buffer), first);
    if (first != second) {
        std::fprintf(stderr, "the same bytes gave %dx%d, then %dx%d\n", first.width(),
                     first.height(), second.width(), second.height());
        std::abort();
    }
    return 0;
}
