#pragma once
// The round trip of a written number text: the formatter fuzzers read a value
// and a DecimalMark from the bytes, write the value and read the text back
// under the same mark.

#include "core/number_text.h"
#include "tests/fuzz/fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace rasterlot::fuzz {

// Bytes 0..9: an x86-64 80-bit Extended, little-endian, as in memory. Byte 10:
// DecimalMark, "," when odd, else "." (also when missing). The integer bit of the
// significand is set from the exponent, so every input is a canonical value (no
// pseudo-denormal, unnormal or pseudo-NaN, which no computation yields).
struct FormatInput {
    Extended value = 0;
    char mark = '.';
};

inline FormatInput ReadFormatInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kValueBytes = 10;
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, data, size < kValueBytes ? size : kValueBytes);
    const bool zeroExponent = bytes[8] == 0 && (bytes[9] & 0x7f) == 0;
    bytes[7] = zeroExponent ? (bytes[7] & 0x7f) : (bytes[7] | 0x80);
    FormatInput input;
    std::memcpy(&input.value, bytes, sizeof input.value);
    input.mark = size > kValueBytes && (data[kValueBytes] & 1) ? ',' : '.';
    return input;
}

inline std::string Describe(Extended value, char mark) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg (%La) with '%c'", value, value, mark);
    return buffer;
}

// Formatters never fail.
template <typename Format> std::string WriteOrBreak(Format format, Extended value, char mark) {
    try {
        return format(value);
    } catch (const std::exception& e) {
        Broken("a formatter threw for " + Describe(value, mark) + ": " + e.what());
    } catch (...) {
        Broken("a formatter threw for " + Describe(value, mark));
    }
}

// Checks what every written text must hold: only digits, "-", "E" and the mark,
// never the other mark; it reads back without a failure; the value read is
// within `tolerance` of `value`; and, when that value is normal, writing it
// again gives the same text, so a field rewritten from what it shows settles.
template <typename Format, typename Tolerance>
void CheckRoundTrip(const char* name, Format format, Extended value, char mark,
                    Tolerance tolerance) {
    DecimalMark = mark;
    const std::string text = WriteOrBreak(format, value, mark);
    const std::string context =
        std::string(name) + " of " + Describe(value, mark) + " wrote " + Shown(text);
    if (text.find_first_not_of(std::string("0123456789-E") + mark) != std::string::npos) {
        Broken(context + ": unexpected character");
    }
    if (std::fabs(value) < std::numeric_limits<Extended>::min() &&
        text.find_first_not_of(std::string("0") + mark) != std::string::npos) {
        Broken(context + ": a value below the normal range is written as zero");
    }
    const auto read =
        ValueOrConversionFailure([](std::string_view t) { return ParseFloat(t); }, text, kNotFloat);
    if (!read) {
        Broken(context + ", which does not read back");
    }
    const Extended allowed = tolerance(value);
    if (!(std::fabs(*read - value) <= allowed)) {
        Broken(context + ", which reads back as " + Describe(*read, mark) + ", off by more than " +
               Describe(allowed, mark));
    }
    if (std::fabs(*read) >= std::numeric_limits<Extended>::min() &&
        WriteOrBreak(format, *read, mark) != text) {
        Broken(context + ", which is written again as " + Shown(WriteOrBreak(format, *read, mark)));
    }
    DecimalMark = '.';
}

} // namespace rasterlot::fuzz
