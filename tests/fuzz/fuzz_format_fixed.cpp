// FormatFixed(v, 5, 1) of any finite Extended, the centimetre text, under "."
// and "," as DecimalMark (see format_check.h for the input layout and the
// checks of every written text).
//
// How far the text may stray: the value is 0.d1d2... x 10^D. Rounding to 18
// digits errs by at most 1/2 x 10^(D-18).
//  - Below 10000 (D <= 4) the digits are kept to the tenth: the second rounding
//    errs by at most 0.05, the first by at most 5E-15, reading back by at most
//    2^-64 x 10000 < 6E-16: at most 0.05 + 6E-15. (Below 0.01 the text is 0.0.)
//  - From 10000 on (D >= 5) five significant digits are kept: at most
//    1/2 x 10^(D-5) + 1/2 x 10^(D-18) with |v| >= 10^(D-1), so 5E-5 + 5E-18 of |v|;
//    reading back adds at most seven roundings of 2^-64, below 4E-19 of |v|.
// In the plain layout the text has exactly one digit behind the mark; a value
// below the normal range is written as zero.

#include "core/number_text.h"
#include "tests/fuzz/format_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using rasterlot::Extended;

// The exponent layout exactly for six or more integer digits; else integer
// digits, the mark and one decimal, and no minus sign before a zero.
void CheckOneDecimal(const std::string& text, char mark, Extended value) {
    const bool large = std::fabs(rasterlot::ParseFloat(text)) >= 100000;
    if ((text.find('E') != std::string::npos) != large) {
        rasterlot::fuzz::Broken("FormatFixed of " + rasterlot::fuzz::Describe(value, mark) +
                                " wrote " + rasterlot::fuzz::Shown(text) +
                                ": the exponent layout belongs to six integer digits or more");
    }
    if (large) {
        return;
    }
    const std::size_t at = text.find(mark);
    if (at == std::string::npos || at + 2 != text.size() || at == 0 || text[at - 1] == '-') {
        rasterlot::fuzz::Broken("FormatFixed of " + rasterlot::fuzz::Describe(value, mark) +
                                " wrote " + rasterlot::fuzz::Shown(text) +
                                ": not integer digits, the mark and one decimal");
    }
    if (text == std::string("-0") + mark + '0') {
        rasterlot::fuzz::Broken("FormatFixed of " + rasterlot::fuzz::Describe(value, mark) +
                                " wrote a negative zero");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = rasterlot::fuzz::ReadFormatInput(data, size);
    if (!std::isfinite(input.value)) {
        return 0;
    }
    const auto format = [](Extended v) { return rasterlot::FormatFixed(v, 5, 1); };
    rasterlot::fuzz::CheckRoundTrip("FormatFixed", format, input.value, input.mark, [](Extended v) {
        const Extended magnitude = std::fabs(v);
        return magnitude < 10000 ? 0.05L + 6E-15L : (5E-5L + 6E-18L) * magnitude;
    });
    rasterlot::DecimalMark = input.mark;
    CheckOneDecimal(rasterlot::FormatFixed(input.value, 5, 1), input.mark, input.value);
    rasterlot::DecimalMark = '.';
    return 0;
}
