// FormatGeneral of any finite Extended, under "." and "," as DecimalMark (see
// format_check.h for the input layout and the checks of every written text).
//
// How far the text may stray: the value is 0.d1d2... x 10^D with |v| >= 10^(D-1)
// (less 5E-18 of it when the first rounding carried). Rounding to 18 digits errs
// by at most 1/2 x 10^(D-18), rounding those to 15 digits by at most
// 1/2 x 10^(D-15): together at most 5.005E-15 of |v|. Reading the text back
// takes at most seven roundings of 2^-64 each, below 4E-19 of |v|; a text just
// below the normal range may read back a subnormal, off by half the smallest
// subnormal per rounding. A value below the normal range is written "0".

#include "core/number_text.h"
#include "tests/fuzz/format_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using rasterlot::Extended;

// At most 15 significant digits, none of them a trailing zero behind the mark;
// the plain layout exactly for magnitudes from 0.0001 up to, not including, 1E15
// (of the written value); an exponent with no "+" and no leading zero.
void CheckDigits(const std::string& text, char mark, Extended value) {
    const auto broken = [&](const char* what) {
        rasterlot::fuzz::Broken("FormatGeneral of " + rasterlot::fuzz::Describe(value, mark) +
                                " wrote " + rasterlot::fuzz::Shown(text) + ": " + what);
    };
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    std::string digits;
    for (const char c : mantissa) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    digits.erase(0, digits.find_first_not_of('0'));
    const bool trailingZero = mantissa.find(mark) != std::string::npos && mantissa.back() == '0';
    if (digits.size() > 15 || trailingZero || mantissa.back() == mark) {
        broken("more than 15 digits or a needless mark or zero");
    }
    const Extended written = std::fabs(rasterlot::ParseFloat(text));
    if (e == std::string::npos) {
        if (written != 0 && (written < 1E-4L || written >= 1E15L)) {
            broken("plain layout outside 0.0001 .. 1E15");
        }
        return;
    }
    const std::string exponent = text.substr(e + 1);
    const std::size_t first = exponent.front() == '-' ? 1 : 0;
    if (exponent.size() <= first || exponent[first] < '1' || exponent[first] > '9' ||
        exponent.find_first_not_of("0123456789", first) != std::string::npos) {
        broken("not an exponent without sign or leading zero");
    }
    if (written >= 1E-4L && written < 1E15L) {
        broken("exponent layout inside 0.0001 .. 1E15");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = rasterlot::fuzz::ReadFormatInput(data, size);
    if (!std::isfinite(input.value)) {
        return 0;
    }
    const auto format = [](Extended v) { return rasterlot::FormatGeneral(v); };
    rasterlot::fuzz::CheckRoundTrip(
        "FormatGeneral", format, input.value, input.mark, [](Extended v) {
            constexpr Extended kMin = std::numeric_limits<Extended>::min();
            if (std::fabs(v) < kMin) {
                return kMin;
            }
            return 5.006E-15L * std::fabs(v) + 4 * std::numeric_limits<Extended>::denorm_min();
        });
    rasterlot::DecimalMark = input.mark;
    CheckDigits(rasterlot::FormatGeneral(input.value), input.mark, input.value);
    rasterlot::DecimalMark = '.';
    return 0;
}
