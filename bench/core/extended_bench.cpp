// The core's floating functions, compiled once for each Extended that is built:
// "/x87" on long double, "/soft" on SoftExtended. core_bench.cpp runs the
// standard-library baselines on the same inputs in the same run.

#include "bench/core/bench_inputs.h"
#include "core/number_text.h"
#include "core/size_model.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rasterlot::bench {
namespace {

#if RASTERLOT_EXTENDED_IS_LONG_DOUBLE
constexpr const char* kKind = "x87";
#else
constexpr const char* kKind = "soft";
#endif

const std::vector<Extended>& Values() {
    static const std::vector<Extended> values(kValues.begin(), kValues.end());
    return values;
}

template <typename Op> void ForEachValue(benchmark::State& state, Op op) {
    const auto& values = Values();
    for (auto _ : state) {
        for (const Extended& value : values) {
            op(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void FormatGeneralBench(benchmark::State& state) {
    ForEachValue(state, [](const Extended& v) { benchmark::DoNotOptimize(FormatGeneral(v)); });
}

void FormatFixedBench(benchmark::State& state) {
    ForEachValue(state, [](const Extended& v) { benchmark::DoNotOptimize(FormatFixed(v, 5, 1)); });
}

void ParseFloatBench(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : kFloatTexts) {
            benchmark::DoNotOptimize(ParseFloat(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFloatTexts.size()));
}

// The core's share of one typed centimetre digit: the field's text read into
// millimetres, then the centimetre text written back into the field.
void TypedCentimetresBench(benchmark::State& state) {
    SizeModel model;
    for (auto _ : state) {
        for (const std::string& text : kFloatTexts) {
            model.SetMmFromText(Side::Kurz, text);
            benchmark::DoNotOptimize(CmText(model.MmKurz));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFloatTexts.size()));
}

// A click on Scannen in the core: both sides, then the figures beside them.
void ScanAndFiguresBench(benchmark::State& state) {
    SizeModel model;
    model.Dpi = 300;
    for (auto _ : state) {
        for (const auto& preset : MmPresets) {
            model.MmKurz = preset.kurz;
            model.MmLang = preset.lang;
            model.Scan();
            benchmark::DoNotOptimize(model.PxFigures());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(MmPresets.size()));
}

const bool kRegistered = [] {
    const std::string kind = kKind;
    // Google Benchmark 1.7 (Debian 12) takes the name as a C string, 1.8 (Debian 13)
    // as a std::string.
    // NOLINTBEGIN(readability-redundant-string-cstr)
    benchmark::RegisterBenchmark(("BM_FormatGeneral/" + kind).c_str(), FormatGeneralBench);
    benchmark::RegisterBenchmark(("BM_FormatFixed_5_1/" + kind).c_str(), FormatFixedBench);
    benchmark::RegisterBenchmark(("BM_ParseFloat/" + kind).c_str(), ParseFloatBench);
    benchmark::RegisterBenchmark(("BM_TypedCentimetres/" + kind).c_str(), TypedCentimetresBench);
    benchmark::RegisterBenchmark(("BM_ScanAndFigures/" + kind).c_str(), ScanAndFiguresBench);
    // NOLINTEND(readability-redundant-string-cstr)
    return true;
}();

} // namespace
} // namespace rasterlot::bench
