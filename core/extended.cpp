#include "core/extended.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#if !RASTERLOT_EXTENDED_IS_LONG_DOUBLE
#include <boost/multiprecision/cpp_int.hpp>
#endif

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

namespace {

using Integer = boost::multiprecision::cpp_int;

Integer PowerOfTen(int k) {
    return boost::multiprecision::pow(Integer(10), static_cast<unsigned>(k));
}

} // namespace

// The value is m * 2^e exactly; its 18 digits are the integer nearest to
// m * 2^e * 10^(17 - d), where 10^d <= value < 10^(d + 1), formed exactly in
// integers. Not Boost's str(), which writes through iostreams and would bring
// all of std::locale into the page's WebAssembly core.
char* WriteEighteenDigits(Extended magnitude, char* out) {
    int binaryExponent = 0;
    const SoftExtended::Number fraction = frexp(magnitude.number(), &binaryExponent);
    const Integer m = ldexp(fraction, 64).convert_to<std::uint64_t>();
    const int e = binaryExponent - 64;
    // log10 of the value lies in [(binaryExponent - 1) log10 2, binaryExponent log10 2).
    int d = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521));
    const Integer low = PowerOfTen(17);
    const Integer high = PowerOfTen(18);
    Integer q;
    Integer r;
    Integer divisor;
    for (;;) {
        const int s = 17 - d;
        Integer numerator = m;
        divisor = 1;
        if (e >= 0) {
            numerator <<= e;
        } else {
            divisor <<= -e;
        }
        if (s >= 0) {
            numerator *= PowerOfTen(s);
        } else {
            divisor *= PowerOfTen(-s);
        }
        boost::multiprecision::divide_qr(numerator, divisor, q, r);
        if (q < low) {
            --d;
        } else if (q >= high) {
            ++d;
        } else {
            break;
        }
    }
    // To nearest, ties to even.
    const Integer twice = r * 2;
    if (twice > divisor || (twice == divisor && (q & 1) != 0)) {
        ++q;
        if (q == high) {
            q = low;
            ++d;
        }
    }
    char digits[24] = {};
    char* const digitsEnd =
        std::to_chars(digits, digits + sizeof digits, q.convert_to<std::uint64_t>()).ptr;
    char* at = out;
    *at++ = digits[0];
    *at++ = '.';
    at = std::copy(digits + 1, digitsEnd, at);
    *at++ = 'e';
    *at++ = d < 0 ? '-' : '+';
    const int exponent = d < 0 ? -d : d;
    if (exponent < 10) {
        *at++ = '0';
    }
    return std::to_chars(at, out + 48, exponent).ptr;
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
