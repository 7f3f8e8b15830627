// ParseFloat on any bytes, under "." and under "," as DecimalMark. Checks,
// besides "no crash":
//  - it gives a finite value or throws exactly the conversion failure quoting
//    the whole text;
//  - it accepts only the texts of its grammar (read here a second, plainer way),
//    and every such text whose value and digit integer stay below 10^4932;
//    it rejects every such text where either reaches 10^4933 (the largest
//    Extended is about 1.19E4932; in between, either answer may be right);
//  - the value is the decimal number of the text: exactly the nearest Extended
//    (as strtold gives it) when the digits form an integer below 10^19 and the
//    scale lies within -27..27, else within the roundings it may take (below).

#include "core/number_text.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using rasterlot::Extended;
using rasterlot::fuzz::Broken;
using rasterlot::fuzz::Shown;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Reading {
    bool negative = false;
    std::string digits;     // every digit before the exponent, leading zeros dropped
    std::int64_t scale = 0; // the exponent less the count of digits behind the mark
};

// Blanks, sign, digits, mark and digits (one character at least), "E" with sign
// and digits read while the exponent is below 500, blanks, end of text.
std::optional<Reading> Read(std::string_view text, char mark) {
    Reading reading;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        reading.negative = text[i] == '-';
        ++i;
    }
    bool mantissa = false;
    std::int64_t fractionDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        reading.digits += text[i];
        mantissa = true;
    }
    if (i < n && text[i] == mark) {
        mantissa = true;
        for (++i; i < n && IsDigit(text[i]); ++i) {
            reading.digits += text[i];
            ++fractionDigits;
        }
    }
    if (!mantissa) {
        return std::nullopt;
    }
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        for (; i < n && IsDigit(text[i]) && exponent < 500; ++i) {
            exponent = exponent * 10 + (text[i] - '0');
        }
        exponent = negative ? -exponent : exponent;
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        return std::nullopt;
    }
    reading.digits.erase(0, reading.digits.find_first_not_of('0'));
    reading.scale = exponent - fractionDigits;
    return reading;
}

// Decimal exponents around the end of the Extended range.
constexpr std::int64_t kSurelyInRange = 4932; // below 10^4932 < largest Extended
constexpr std::int64_t kSurelyBeyond = 4933;  // 10^4933 and more overflow

void Check(std::string_view text, char mark) {
    rasterlot::DecimalMark = mark;
    const auto parsed = rasterlot::fuzz::ValueOrConversionFailure(
        [](std::string_view t) { return rasterlot::ParseFloat(t); }, text,
        rasterlot::fuzz::kNotFloat);
    const std::string context = "ParseFloat(" + Shown(text) + ") with '" + mark + "'";
    if (parsed && !std::isfinite(*parsed)) {
        Broken(context + " gave a value that is not finite");
    }
    const auto reading = Read(text, mark);
    if (!reading) {
        if (parsed) {
            Broken(context + " accepted a text outside the grammar");
        }
        return;
    }

    // The digit integer lies in [10^(n-1), 10^n), the value in
    // [10^(n+scale-1), 10^(n+scale)).
    const auto n = static_cast<std::int64_t>(reading->digits.size());
    const std::int64_t valueDigits = n + reading->scale;
    const bool mustAccept = n == 0 || (n <= kSurelyInRange && valueDigits <= kSurelyInRange);
    const bool mustReject = n > 0 && (n - 1 >= kSurelyBeyond || valueDigits - 1 >= kSurelyBeyond);
    if (mustAccept && !parsed) {
        Broken(context + " rejected a valid text in range");
    }
    if (mustReject && parsed) {
        Broken(context + " accepted a text beyond the range");
    }
    if (!parsed) {
        return;
    }

    std::string decimal = reading->negative ? "-" : "";
    decimal += n == 0 ? "0" : reading->digits;
    decimal += 'e';
    decimal += std::to_string(reading->scale);
    const Extended nearest = std::strtold(decimal.c_str(), nullptr);
    if (!std::isfinite(nearest)) {
        return; // within a rounding of the end of the range: both answers hold
    }
    if (n <= 19 && reading->scale >= -27 && reading->scale <= 27) {
        // Integer exact (10^19 < 2^64), power of ten exact (5^27 < 2^64): one rounding.
        if (*parsed != nearest) {
            Broken(context + " is not the nearest Extended of " + decimal);
        }
        return;
    }
    // Each rounding to Extended errs by at most 2^-64 of the result: two per digit
    // beyond the 19th while the integer is built (times ten, plus the digit), two
    // per scaling step (the power of ten and the product or quotient) in at most
    // three steps, one in strtold. A result in the subnormal range errs instead
    // by up to half the smallest subnormal per rounding: at most four of them.
    const Extended roundings = 2.0L * static_cast<Extended>(std::max<std::int64_t>(0, n - 19)) + 7;
    const Extended tolerance = roundings * std::ldexp(1.0L, -64) * std::fabs(nearest) +
                               2 * std::numeric_limits<Extended>::denorm_min();
    if (!(std::fabs(*parsed - nearest) <= tolerance)) {
        Broken(context + " strays from " + decimal + " by more than its roundings");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text, '.');
    Check(text, ',');
    rasterlot::DecimalMark = '.';
    return 0;
}
