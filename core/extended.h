#pragma once
// Extended: the 80-bit extended format (64-bit significand, 15-bit exponent)
// in which the calculator computes, chosen when the core is built.
//
// Where long double is that format (x86-64 and i386 with GCC or Clang, MinGW-w64)
// it is long double, the fastest. Elsewhere (IEEE quadruple on arm64 Linux,
// double with MSVC and on macOS arm64), or when RASTERLOT_SOFT_EXTENDED is
// defined, it is SoftExtended, which gives the same bits in software.
//
// The core's names live in an inline namespace named after the choice, so a
// test can link both cores into one program and compare them.

#include <cfloat>

#if !defined(RASTERLOT_SOFT_EXTENDED) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define RASTERLOT_EXTENDED_IS_LONG_DOUBLE 1
#define RASTERLOT_EXTENDED_NAMESPACE x87
#else
#define RASTERLOT_EXTENDED_IS_LONG_DOUBLE 0
#define RASTERLOT_EXTENDED_NAMESPACE soft
#include "core/soft_extended.h"
#endif

#include <cmath>

namespace rasterlot {
inline namespace RASTERLOT_EXTENDED_NAMESPACE {

#if RASTERLOT_EXTENDED_IS_LONG_DOUBLE
using Extended = long double;
// The <cmath> functions the core calls unqualified, so that they find these
// for long double and SoftExtended's own by argument-dependent lookup.
using std::fabs;
using std::isinf;
using std::isnan;
using std::rint;
#else
using Extended = SoftExtended;
#endif

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the 80-bit extended format");

// "d.ddddddddddddddddde+x": `magnitude` (finite, positive) rounded to 18
// significant digits, to nearest with ties to even on the exact binary value,
// as std::to_chars(..., scientific, 17) writes it. `out` holds 48 characters;
// returns the end of the text.
char* WriteEighteenDigits(Extended magnitude, char* out);

// The Extended value nearest to 10^k, 0 <= k <= 4932.
Extended NearestPowerOfTen(int k);

} // namespace RASTERLOT_EXTENDED_NAMESPACE
} // namespace rasterlot
