// ReadPictureSize on any bytes, through every image reader of Qt and of
// qt6-image-formats-plugins that knows the content. Checks, besides "no crash,
// leak or hang": the same bytes give the same size when read again, so the
// size never depends on what a reader left behind.

#include "ui/picture_size.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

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
    if (first != second) {
        std::fprintf(stderr, "the same bytes gave %dx%d, then %dx%d\n", first.width(),
                     first.height(), second.width(), second.height());
        std::abort();
    }
    return 0;
}
