#include "core/number_text.h"

#include "core/failure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace rasterlot {
inline namespace RASTERLOT_EXTENDED_NAMESPACE {

namespace {

constexpr int kRawDigits = 18;

// A value as 0.d1d2d3... x 10^exponent; `count` digits, none of them trailing
// zeros. Zero has no digits, exponent 0 and is not negative.
struct DecimalForm {
    bool negative = false;
    int exponent = 0;
    int count = 0;
    std::array<char, kRawDigits> digits{};
};

// `value` is finite. `cap` is the most digits kept (the precision); `wanted` is
// how many digits the layout asks for (D + decimals, or the precision).
template <typename Wanted> DecimalForm MakeDecimalForm(Extended value, int cap, Wanted wanted) {
    DecimalForm form;
    const Extended magnitude = fabs(value);
    if (!(magnitude >= std::numeric_limits<Extended>::min())) {
        return form;
    }

    // 18 correctly rounded digits: "d.ddddddddddddddddde+x".
    char buffer[48];
    const char* const textEnd = WriteEighteenDigits(magnitude, buffer);
    form.digits[0] = buffer[0];
    for (int i = 1; i < kRawDigits; ++i) {
        form.digits[i] = buffer[i + 1];
    }
    const char* exponentText = buffer + kRawDigits + 2; // behind "e"
    if (*exponentText == '+') {
        ++exponentText;
    }
    int exponent = 0;
    std::from_chars(exponentText, textEnd, exponent);
    form.exponent = exponent + 1;
    form.negative = value < 0;

    const int n = std::min({wanted(form.exponent), cap, kRawDigits});
    if (n < 0) {
        return DecimalForm{};
    }

    // The second rounding, on the 18 digits: a 5 rounds up.
    form.count = n;
    if (n < kRawDigits && form.digits[n] >= '5') {
        int i = n - 1;
        while (i >= 0 && form.digits[i] == '9') {
            --i;
        }
        if (i < 0) {
            form.digits[0] = '1';
            form.count = 1;
            ++form.exponent;
        } else {
            ++form.digits[i];
            form.count = i + 1;
        }
    }
    while (form.count > 0 && form.digits[form.count - 1] == '0') {
        --form.count;
    }
    if (form.count == 0) {
        return DecimalForm{};
    }
    return form;
}

// "INF", "-INF" or "NAN" for a value that is not finite, else nothing.
bool WriteNonFinite(Extended value, std::string& out) {
    if (isnan(value)) {
        out = "NAN";
        return true;
    }
    if (isinf(value)) {
        out = value < 0 ? "-INF" : "INF";
        return true;
    }
    return false;
}

std::string ExponentLayout(const DecimalForm& form) {
    std::string out;
    if (form.negative) {
        out += '-';
    }
    out += form.digits[0];
    if (form.count > 1) {
        out += DecimalMark;
        out.append(form.digits.data() + 1, form.count - 1);
    }
    out += 'E';
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, form.exponent - 1);
    out.append(buffer, result.ptr);
    return out;
}

[[noreturn]] void ThrowNotFloat(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' ist kein gültiger Fließkommawert";
    throw Failure(FailureKind::Conversion, message);
}

[[noreturn]] void ThrowNotInteger(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' ist kein gültiger Integerwert";
    throw Failure(FailureKind::Conversion, message);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// 10^0 .. 10^27 are exact in a 64-bit significand (5^27 < 2^64).
constexpr int kExactPowers = 27;
const std::array<Extended, kExactPowers + 1>& ExactPowersOfTen() {
    static const auto powers = [] {
        std::array<Extended, kExactPowers + 1> table{};
        Extended power = 1;
        for (auto& p : table) {
            p = power;
            power = power * 10;
        }
        return table;
    }();
    return powers;
}

// Powers of ten used in one scaling step: up to 10^4096, well inside the range.
constexpr int kLargestStep = 4096;

// The Extended value nearest to 10^k, 0 <= k <= kLargestStep.
Extended PowerOfTen(int k) {
    if (k <= kExactPowers) {
        return ExactPowersOfTen()[k];
    }
    // Only long scales get here (many decimals or a large exponent).
    return NearestPowerOfTen(k);
}

// The integer of digits is below 10^4933 (else the building overflowed), so any
// scale below this makes the result smaller than half the smallest tiny value.
constexpr std::int64_t kScaleToZero = -10000;

Extended Scale(Extended value, std::int64_t scale) {
    if (scale >= -kExactPowers && scale <= kExactPowers) {
        const auto& powers = ExactPowersOfTen();
        return scale >= 0 ? value * powers[scale] : value / powers[-scale];
    }
    if (scale < kScaleToZero) {
        return 0;
    }
    // At most three steps: the exponent is below 5000 and negative scales stop at
    // kScaleToZero.
    std::int64_t remaining = scale < 0 ? -scale : scale;
    while (remaining > 0) {
        const int step = static_cast<int>(std::min<std::int64_t>(remaining, kLargestStep));
        value = scale > 0 ? value * PowerOfTen(step) : value / PowerOfTen(step);
        remaining -= step;
    }
    return value;
}

} // namespace

std::string FormatFixed(Extended value, int precision, int decimals) {
    std::string out;
    if (WriteNonFinite(value, out)) {
        return out;
    }
    const DecimalForm form =
        MakeDecimalForm(value, precision, [decimals](int d) { return d + decimals; });
    if (form.exponent > precision) {
        return ExponentLayout(form);
    }

    if (form.negative) {
        out += '-';
    }
    const int integerDigits = std::max(form.exponent, 0);
    if (integerDigits == 0) {
        out += '0';
    } else {
        const int shown = std::min(form.count, integerDigits);
        out.append(form.digits.data(), shown);
        out.append(integerDigits - shown, '0');
    }
    if (decimals > 0) {
        out += DecimalMark;
        const std::size_t start = out.size();
        out.append(std::min(-std::min(form.exponent, 0), decimals), '0');
        if (form.count > integerDigits) {
            out.append(form.digits.data() + integerDigits, form.count - integerDigits);
        }
        const std::size_t written = out.size() - start;
        if (written < static_cast<std::size_t>(decimals)) {
            out.append(decimals - written, '0');
        }
    }
    return out;
}

std::string FormatGeneral(Extended value) {
    constexpr int kPrecision = 15;
    std::string out;
    if (WriteNonFinite(value, out)) {
        return out;
    }
    const DecimalForm form = MakeDecimalForm(value, kPrecision, [](int) { return kPrecision; });
    if (form.count == 0) {
        return "0";
    }
    const int d = form.exponent;
    if (d > kPrecision || d < -3) {
        return ExponentLayout(form);
    }
    if (form.negative) {
        out += '-';
    }
    if (d >= 1) {
        const int shown = std::min(form.count, d);
        out.append(form.digits.data(), shown);
        out.append(d - shown, '0');
        if (form.count > d) {
            out += DecimalMark;
            out.append(form.digits.data() + d, form.count - d);
        }
    } else {
        out += '0';
        out += DecimalMark;
        out.append(-d, '0');
        out.append(form.digits.data(), form.count);
    }
    return out;
}

std::string FormatInt(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

Extended ParseFloat(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    // Once the integer leaves the range it stays infinite, so one check at the
    // end finds an overflow anywhere in the building.
    Extended value = 0;
    bool anyMantissa = false;
    while (p != end && IsDigit(*p)) {
        value = value * 10 + (*p - '0');
        anyMantissa = true;
        ++p;
    }
    std::int64_t fractionDigits = 0;
    if (p != end && *p == DecimalMark) {
        anyMantissa = true;
        ++p;
        while (p != end && IsDigit(*p)) {
            value = value * 10 + (*p - '0');
            ++fractionDigits;
            ++p;
        }
    }
    if (!anyMantissa) {
        ThrowNotFloat(text);
    }

    std::int64_t exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        while (p != end && IsDigit(*p) && exponent < 500) {
            exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (p != end && *p == ' ') {
        ++p;
    }
    if (p != end || isinf(value)) {
        ThrowNotFloat(text);
    }

    // A zero integer stays zero at any scale.
    if (value != 0) {
        value = Scale(value, exponent - fractionDigits);
        if (isinf(value)) {
            ThrowNotFloat(text);
        }
    }
    return negative ? -value : value;
}

std::int32_t ParseInt(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }

    if (p != end && *p == '$') {
        ++p;
        const char* const digitsStart = p;
        while (p != end && *p == '0') {
            ++p;
        }
        std::uint32_t bits = 0;
        int significant = 0;
        for (; p != end; ++p) {
            int digit;
            if (IsDigit(*p)) {
                digit = *p - '0';
            } else if (*p >= 'A' && *p <= 'F') {
                digit = *p - 'A' + 10;
            } else if (*p >= 'a' && *p <= 'f') {
                digit = *p - 'a' + 10;
            } else {
                break;
            }
            if (++significant > 8) {
                ThrowNotInteger(text);
            }
            bits = bits << 4 | static_cast<std::uint32_t>(digit);
        }
        if (p == digitsStart || p != end) {
            ThrowNotInteger(text);
        }
        return static_cast<std::int32_t>(bits);
    }

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const digitsStart = p;
    constexpr std::int64_t kBeyond = std::int64_t{1} << 31; // |INT32_MIN|
    std::int64_t magnitude = 0;
    while (p != end && IsDigit(*p)) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > kBeyond) {
            ThrowNotInteger(text);
        }
        ++p;
    }
    if (p == digitsStart || p != end || (!negative && magnitude == kBeyond)) {
        ThrowNotInteger(text);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t RoundToInt(Extended value) {
    // rint rounds to nearest, ties to even, in the default rounding mode, which
    // the calculator never changes.
    const Extended rounded = rint(value);
    if (!(rounded >= -2147483648.0L && rounded <= 2147483647.0L)) {
        throw Failure::invalidOperation();
    }
    return static_cast<std::int32_t>(rounded);
}

} // namespace RASTERLOT_EXTENDED_NAMESPACE
} // namespace rasterlot
