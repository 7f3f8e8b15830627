// Each number-text operation runs beside a baseline on the same inputs:
// std::to_chars(long double) for the formatters, strtold for ParseFloat,
// std::from_chars and strtol for ParseInt. Compare the pairs, not absolute times.
// The floating formatters and ParseFloat run in extended_bench.cpp, once per
// Extended ("/x87", "/soft").

#include "bench/core/bench_inputs.h"
#include "core/number_text.h"
#include "core/size_model.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using rasterlot::bench::kFloatTexts;
using rasterlot::bench::kValues;

// All sixteen texts fit std::int32_t, both ends of its range included, and none has a blank or a
// plus sign, which std::from_chars would not accept. So the parsers compared here all read a whole
// number from the same text.
const std::vector<std::string> kIntTexts = {
    "300",        "1181",        "827", "640", "480",  "1920", "1080", "72",
    "2147483647", "-2147483648", "0",   "-5",  "2400", "600",  "96",   "4800",
};

// One iteration is a full pass over kValues. The callback's type is a template parameter, so the
// call can be inlined instead of adding its own cost to each item.
template <typename Op> void ForEachValue(benchmark::State& state, Op op) {
    for (auto _ : state) {
        for (const long double value : kValues) {
            op(value);
        }
    }
    // Counted once after the loop: 16 values and 1000 iterations give 16000 items, so the reported
    // rate is per value, not per pass.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}

// The loop discards what op returns, so each callback must hand its own result to DoNotOptimize,
// or the compiler may drop the work being timed.
template <typename Op>
void ForEachText(benchmark::State& state, const std::vector<std::string>& texts, Op op) {
    for (auto _ : state) {
        for (const std::string& text : texts) {
            op(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// What both formatters start from: the 18 correctly rounded digits.
void BM_Baseline_ToCharsLongDouble(benchmark::State& state) {
    ForEachValue(state, [](long double v) {
        std::array<char, 48> buffer;
        // Precision 17 means 17 digits after the point and one before it: 12.5 becomes
        // "1.25000000000000000e+01". Sign and a four-digit exponent included, that is at most 26
        // characters, so 48 are enough and the error code needs no check.
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                          std::chars_format::scientific, 17);
        // to_chars writes no terminating null, so the length comes from result.ptr. Building the
        // string is part of the measured time.
        benchmark::DoNotOptimize(std::string(buffer.data(), result.ptr));
    });
}

// The shortest round-trip form, for scale.
void BM_Baseline_ToCharsLongDoubleShortest(benchmark::State& state) {
    ForEachValue(state, [](long double v) {
        std::array<char, 48> buffer;
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
        benchmark::DoNotOptimize(std::string(buffer.data(), result.ptr));
    });
}

void BM_Baseline_Strtold(benchmark::State& state) {
    // strtold skips the leading blank of " 24 " and stops at the trailing one.
    ForEachText(state, kFloatTexts, [](const std::string& t) {
        char* end = nullptr;
        benchmark::DoNotOptimize(std::strtold(t.c_str(), &end));
        benchmark::DoNotOptimize(end);
    });
}

void BM_ParseInt(benchmark::State& state) {
    ForEachText(state, kIntTexts,
                [](const std::string& t) { benchmark::DoNotOptimize(rasterlot::ParseInt(t)); });
}

void BM_Baseline_FromCharsInt(benchmark::State& state) {
    ForEachText(state, kIntTexts, [](const std::string& t) {
        std::int32_t value = 0;
        // The returned struct holds only the end pointer and the error code; the number arrives
        // through the reference, so value is kept alive separately.
        benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), value));
        benchmark::DoNotOptimize(value);
    });
}

void BM_Baseline_Strtol(benchmark::State& state) {
    ForEachText(state, kIntTexts, [](const std::string& t) {
        char* end = nullptr;
        benchmark::DoNotOptimize(std::strtol(t.c_str(), &end, 10));
        benchmark::DoNotOptimize(end);
    });
}

void BM_Scan(benchmark::State& state) {
    // Built outside the timed loop, so only the assignments and the conversion count.
    rasterlot::SizeModel model;
    model.Dpi = 300;
    for (auto _ : state) {
        for (const auto& preset : rasterlot::MmPresets) {
            model.MmKurz = preset.kurz;
            model.MmLang = preset.lang;
            model.Scan();
            benchmark::DoNotOptimize(model.PxLang);
        }
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(rasterlot::MmPresets.size()));
}

void BM_Print(benchmark::State& state) {
    rasterlot::SizeModel model;
    model.Dpi = 300;
    for (auto _ : state) {
        for (const auto& preset : rasterlot::PxPresets) {
            model.PxKurz = preset.kurz;
            model.PxLang = preset.lang;
            model.Print();
            benchmark::DoNotOptimize(model.MmLang);
        }
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(rasterlot::PxPresets.size()));
}

void BM_PxFigures(benchmark::State& state) {
    rasterlot::SizeModel model;
    for (auto _ : state) {
        for (const auto& preset : rasterlot::PxPresets) {
            model.PxKurz = preset.kurz;
            model.PxLang = preset.lang;
            benchmark::DoNotOptimize(model.PxFigures());
        }
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(rasterlot::PxPresets.size()));
}

} // namespace

BENCHMARK(BM_Baseline_ToCharsLongDouble);
BENCHMARK(BM_Baseline_ToCharsLongDoubleShortest);
BENCHMARK(BM_Baseline_Strtold);
BENCHMARK(BM_ParseInt);
BENCHMARK(BM_Baseline_FromCharsInt);
BENCHMARK(BM_Baseline_Strtol);
BENCHMARK(BM_Scan);
BENCHMARK(BM_Print);
BENCHMARK(BM_PxFigures);

// Supplies main for the whole program. Registration happens during static initialisation, so the
// benchmarks that extended_bench.cpp registers are already known when this main runs.
BENCHMARK_MAIN();
