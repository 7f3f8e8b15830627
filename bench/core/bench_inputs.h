#pragma once
// The inputs that the core benchmarks and their baselines share.

#include <string>
#include <vector>

namespace rasterlot::bench {

// Centimetre values, megapixel figures and a few far-off magnitudes.
inline const std::vector<long double> kValues = {
    7.0L,      12.5L,
    0.0L,      -0.5L,
    9999.9L,   12345.6L,
    99999.9L,  123456.7L,
    0.3072f,   0.479999989271164L,
    2.0736f,   0.976687f * 3.0L,
    0.000001f, 1.0L / 3,
    1e17L,     2.45L,
};

inline const std::vector<std::string> kFloatTexts = {
    "7.0",  "12.5", "0.0",  "-0.5", "9999.9", "12346.0", "1E5",  "1.2346E5",
    "2.45", "7.25", " 24 ", "13",   "0.3072", "100000",  "30.0", "45.5",
};

} // namespace rasterlot::bench
