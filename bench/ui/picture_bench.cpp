// Sizing a 100-megapixel picture from its header against decoding it whole
// (QImageReader::read, the baseline), JPEG and TIFF, in one run: compare the
// pairs, not absolute times.
//
//   SizeJpeg / SizeTiff      ReadPicture: the file checked, opened and
//                            its header read, as a drop does
//   vs DecodeJpeg / Tiff     QImageReader::read of the same file
//
// Before the timings, the memory each takes once, in a fixed order: the peak
// of the bytes allocated through malloc while it runs (counted here), and the
// growth of the peak resident set size (where the kernel lets it be reset).
// The pictures, 12288 x 8192 pixels, are written into a temporary folder first.

#include "ui/open_picture.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

// ---- Counting malloc ---------------------------------------------------------
// Every allocation of the process passes here (Qt, libjpeg, libtiff); glibc's
// own entry points do the work. The parameters carry glibc's names, as its
// headers declare them.

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> live{0};
std::atomic<long long> peak{0};

void Count(long long bytes) {
    const long long now = live.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    long long seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

long long Usable(void* block) {
    return block ? static_cast<long long>(malloc_usable_size(block)) : 0;
}

} // namespace

extern "C" {
void* malloc(std::size_t __size) noexcept {
    void* block = __libc_malloc(__size);
    if (counting.load(std::memory_order_relaxed))
        Count(Usable(block));
    return block;
}
void* calloc(std::size_t __nmemb, std::size_t __size) noexcept {
    void* block = __libc_calloc(__nmemb, __size);
    if (counting.load(std::memory_order_relaxed))
        Count(Usable(block));
    return block;
}
void* realloc(void* __ptr, std::size_t __size) noexcept {
    const long long before = counting.load(std::memory_order_relaxed) ? Usable(__ptr) : 0;
    void* moved = __libc_realloc(__ptr, __size);
    if (counting.load(std::memory_order_relaxed))
        Count(Usable(moved) - before);
    return moved;
}
void free(void* __ptr) noexcept {
    if (counting.load(std::memory_order_relaxed))
        Count(-Usable(__ptr));
    __libc_free(__ptr);
}
}

namespace {

// The most bytes held at once through malloc while `work` runs, beyond those
// held when it started.
long long PeakAllocated(const std::function<void()>& work) {
    live = 0;
    peak = 0;
    counting = true;
    work();
    counting = false;
    return peak;
}

long StatusKib(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

// The growth of the resident set's peak while `work` runs; -1 where the peak
// cannot be reset.
long PeakRssGrowthKib(const std::function<void()>& work) {
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5" << std::flush;
        if (!reset)
            return -1;
    }
    const long before = StatusKib("VmRSS:");
    work();
    return StatusKib("VmHWM:") - before;
}

QString jpegPath, tiffPath;

bool WritePictures(const QTemporaryDir& folder) {
    // A gradient with detail, so that neither format shrinks it to nothing.
    QImage image(12288, 8192, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            uchar* pixel = line + static_cast<std::ptrdiff_t>(x) * 3;
            pixel[0] = static_cast<uchar>(x);
            pixel[1] = static_cast<uchar>(y);
            pixel[2] = static_cast<uchar>((x ^ y) * 7);
        }
    }
    jpegPath = folder.filePath("scan.jpg");
    tiffPath = folder.filePath("scan.tif");
    QImageWriter jpeg(jpegPath, "jpeg");
    jpeg.setQuality(90);
    QImageWriter tiff(tiffPath, "tiff");
    tiff.setCompression(1); // LZW, as scanners save
    if (!jpeg.write(image) || !tiff.write(image)) {
        std::fprintf(stderr, "cannot write the pictures: %s %s\n", qPrintable(jpeg.errorString()),
                     qPrintable(tiff.errorString()));
        return false;
    }
    return true;
}

void Size(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        // Not const: Google Benchmark 1.8 deprecates DoNotOptimize of a const lvalue.
        rasterlot::PictureRead read = rasterlot::ReadPicture(path);
        benchmark::DoNotOptimize(read);
    }
}

QImage Decode(const QString& path) {
    QImageReader reader(path);
    reader.setAllocationLimit(0); // 100 MP as 32-bit pixels are past Qt's 256 MB default
    return reader.read();
}

void DecodeWhole(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        const QImage image = Decode(path);
        if (image.isNull()) {
            state.SkipWithError("the picture did not decode");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void SizeJpeg(benchmark::State& state) {
    Size(state, jpegPath);
}
void DecodeJpeg(benchmark::State& state) {
    DecodeWhole(state, jpegPath);
}
void SizeTiff(benchmark::State& state) {
    Size(state, tiffPath);
}
void DecodeTiff(benchmark::State& state) {
    DecodeWhole(state, tiffPath);
}

BENCHMARK(SizeJpeg)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeJpeg)
    ->Repetitions(3)
    ->Iterations(1)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SizeTiff)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeTiff)
    ->Repetitions(3)
    ->Iterations(1)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void ReportMemory() {
    struct Row {
        const char* name;
        std::function<void()> work;
    };
    const Row rows[] = {
        {"SizeJpeg", [] { rasterlot::ReadPicture(jpegPath); }},
        {"SizeTiff", [] { rasterlot::ReadPicture(tiffPath); }},
        {"DecodeJpeg", [] { Decode(jpegPath); }},
        {"DecodeTiff", [] { Decode(tiffPath); }},
    };
    // Once each first: the readers' plugins load outside the counts.
    rasterlot::ReadPicture(jpegPath);
    rasterlot::ReadPicture(tiffPath);
    std::printf("%-12s %16s %18s\n", "memory", "peak malloc KiB", "peak RSS growth KiB");
    for (const Row& row : rows) {
        const long long allocated = PeakAllocated(row.work);
        const long rss = PeakRssGrowthKib(row.work);
        std::printf("%-12s %16lld %18ld\n", row.name, allocated / 1024, rss);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !WritePictures(folder))
        return 1;
    ReportMemory();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
