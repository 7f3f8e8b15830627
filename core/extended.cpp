#include "core/extended.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace rasterlot {
inline namespace RASTERLOT_EXTENDED_NAMESPACE {

#if RASTERLOT_EXTENDED_IS_LONG_DOUBLE

char* WriteEighteenDigits(Extended magnitude, char* out) {
    return std::to_chars(out, out + 48, magnitude, std::chars_format::scientific, 17).ptr;
}

Extended NearestPowerOfTen(int k) {
    // strtold rounds correctly, and "1e<k>" depends on no locale.
    char text[16] = "1e";
    const auto result = std::to_chars(text + 2, text + sizeof text - 1, k);
    *result.ptr = '\0';
    return std::strtold(text, nullptr);
}

#else

char* WriteEighteenDigits(Extended magnitude, char* out) {
    // Boost writes the digits correctly rounded, in the layout of to_chars.
    const std::string text = magnitude.number().str(17, std::ios_base::scientific);
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

Extended NearestPowerOfTen(int k) {
    // Read from its text, which Boost rounds correctly; from an exact integer it
    // may miss by an ulp.
    char text[16] = "1e";
    const auto result = std::to_chars(text + 2, text + sizeof text - 1, k);
    *result.ptr = '\0';
    return SoftExtended::FromNumber(SoftExtended::Number(text));
}

#endif

} // namespace RASTERLOT_EXTENDED_NAMESPACE
} // namespace rasterlot
