// ParseInt on any bytes. Checks, besides "no crash":
//  - it gives a value or throws exactly the conversion failure quoting the text;
//  - it accepts exactly the texts of its grammar (read here a second, plainer
//    way) and gives their value;
//  - FormatInt of the value reads back to the same value.

#include "core/number_text.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using rasterlot::fuzz::Broken;
using rasterlot::fuzz::Shown;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Blanks, then "$" and hex digits (leading zeros, then at most 8 digits) or a
// sign and decimal digits within int32, then the end. nullopt when invalid.
std::optional<std::int32_t> Expected(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(i);
    if (rest.front() == '$') {
        rest.remove_prefix(1);
        if (rest.empty()) {
            return std::nullopt;
        }
        for (const char c : rest) {
            if (HexDigit(c) < 0) {
                return std::nullopt;
            }
        }
        const std::size_t firstSignificant = rest.find_first_not_of('0');
        if (firstSignificant == std::string_view::npos) {
            return 0;
        }
        rest.remove_prefix(firstSignificant);
        if (rest.size() > 8) {
            return std::nullopt;
        }
        std::uint32_t bits = 0;
        for (const char c : rest) {
            bits = bits * 16 + static_cast<std::uint32_t>(HexDigit(c));
        }
        return static_cast<std::int32_t>(bits);
    }
    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (const char c : rest) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = rasterlot::fuzz::ValueOrConversionFailure(
        [](std::string_view t) { return rasterlot::ParseInt(t); }, text,
        rasterlot::fuzz::kNotInteger);
    const auto expected = Expected(text);
    if (parsed != expected) {
        Broken("ParseInt(" + Shown(text) + ") gave " +
               (parsed ? std::to_string(*parsed) : "a conversion failure") + ", expected " +
               (expected ? std::to_string(*expected) : "a conversion failure"));
    }
    if (!parsed) {
        return 0;
    }

    const std::string written = rasterlot::FormatInt(*parsed);
    const auto reread = rasterlot::fuzz::ValueOrConversionFailure(
        [](std::string_view t) { return rasterlot::ParseInt(t); }, written,
        rasterlot::fuzz::kNotInteger);
    if (reread != parsed) {
        Broken("FormatInt(" + std::to_string(*parsed) + ") = " + Shown(written) +
               " does not read back");
    }
    return 0;
}
