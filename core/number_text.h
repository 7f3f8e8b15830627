#pragma once
// Number texts of the calculator: how values become texts, how typed texts
// become values, and how floating values become 32-bit integers.
//
// Every value is an Extended (core/extended.h). Texts are UTF-8;
// every text these functions write is plain ASCII apart from DecimalMark.
// Failures are thrown as rasterlot::Failure (core/failure.h).

#include "core/extended.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace rasterlot {

// The one decimal separator of all number texts. Process-wide; the window sets
// it from the user's locale. Core reads no locale itself.
inline char DecimalMark = '.';

// The DecimalMark for a locale's decimal point (UTF-8): the point itself when it
// is exactly one ASCII character, '.' otherwise (number texts hold one byte there).
//   DecimalMarkOf(",")      -> ','
//   DecimalMarkOf(".")      -> '.'
//   DecimalMarkOf("")       -> '.'
//   DecimalMarkOf(",,")     -> '.'
//   DecimalMarkOf("\u066B") -> '.'   (the Arabic decimal separator)
inline char DecimalMarkOf(std::string_view decimalPoint) {
    if (decimalPoint.size() != 1 || static_cast<unsigned char>(decimalPoint.front()) > 0x7f)
        return '.';
    return decimalPoint.front();
}

inline namespace RASTERLOT_EXTENDED_NAMESPACE {

// Decimal digits of a value. Both floating formatters use the same two-step
// rounding: the value is first rounded to 18 significant digits (nearest, ties
// to even, on the exact binary value), then those 18 digits are rounded to the
// wanted count with a 5 rounding up. Trailing zeros are dropped. Zero and any
// value below the normal range of Extended count as zero and are never negative.
//
// Infinities and NaN (which no computation of the calculator produces) are
// written "INF", "-INF" and "NAN" by both formatters.

// Writes at most `precision` significant digits and exactly `decimals` digits
// behind DecimalMark. A value that has more than `precision` integer digits after
// the rounding is written in the exponent layout of FormatGeneral. A negative
// value whose digits all round away is written without a minus sign.
// With '.' as DecimalMark:
//   FormatFixed(7, 5, 1)           -> "7.0"
//   FormatFixed(12.5, 5, 1)        -> "12.5"
//   FormatFixed(-0.5, 5, 1)        -> "-0.5"
//   FormatFixed(-0.04, 5, 1)       -> "0.0"
//   FormatFixed(9999.9, 5, 1)      -> "9999.9"
//   FormatFixed(12345.6, 5, 1)     -> "12346.0"
//   FormatFixed(99999.9, 5, 1)     -> "1E5"
//   FormatFixed(123456.7, 5, 1)    -> "1.2346E5"
//   FormatFixed(-123456.7, 5, 1)   -> "-1.2346E5"
// With ',' as DecimalMark:
//   FormatFixed(12.5, 5, 1)        -> "12,5"
//   FormatFixed(123456.7, 5, 1)    -> "1,2346E5"
std::string FormatFixed(Extended value, int precision, int decimals);

// Writes at most 15 significant digits, without trailing zeros. Plain layout for
// magnitudes from 0.0001 up to, not including, 1E15 (taken after the rounding);
// otherwise the exponent layout: one digit, the rest behind DecimalMark if any,
// "E", the exponent with "-" but never "+", no leading zeros.
// DecimalMark is written only when digits follow it. With '.' as DecimalMark:
//   FormatGeneral(0)                         -> "0"
//   FormatGeneral(2500)                      -> "2500"
//   FormatGeneral(0.0003)                    -> "0.0003"
//   FormatGeneral(0.00001)                   -> "1E-5"
//   FormatGeneral(-1.0L / 3)                 -> "-0.333333333333333"
//   FormatGeneral(1E15)                      -> "1E15"
//   FormatGeneral(123456789012345678)        -> "1.23456789012346E17"
//   FormatGeneral(0.3072f)                   -> "0.307200014591217"
//   FormatGeneral(0.002737f)                 -> "0.00273699988611043"
//     (18 digits 273699988611042500, then rounded up at the 15th)
//   FormatGeneral(0.000001f)                 -> "9.99999997475243E-7"
std::string FormatGeneral(Extended value);

// Decimal digits, "-" for a negative value, no separators, no fill.
//   FormatInt(0)           -> "0"
//   FormatInt(-5)          -> "-5"
//   FormatInt(-2147483648) -> "-2147483648"
std::string FormatInt(std::int32_t value);

// Reads: blanks (spaces only), an optional sign, digits, optionally DecimalMark
// and digits (at least one character in all), optionally "E"/"e" with an
// optional sign and digits (possibly none), blanks, the end of the text.
// Exponent digits are read only while the exponent is below 500; a further
// digit is left over. The digits form one integer (value * 10 + digit in
// Extended), which is scaled by the power of ten of the exponent less the count
// of digits behind DecimalMark: for scales within -27..27 by one exact power
// (one rounding), beyond in up to three rounded steps. A result below the normal
// range becomes tiny or zero. Throws Failure(Conversion,
// "'<text>' ist kein gültiger Fließkommawert") with the whole text when
// anything is left over or the value leaves the range of Extended.
// With '.' as DecimalMark:
//   ParseFloat(" 7.5 ")  -> 7.5          ParseFloat("7,5")    -> throws
//   ParseFloat(".")      -> 0            ParseFloat("5E")     -> 5
//   ParseFloat(".5")     -> 0.5          ParseFloat("1E2")    -> 100
//   ParseFloat("2.45") * 10 == 24.5 exactly
//   ParseFloat("1E4932") -> 1E4932       ParseFloat("1E4933") -> throws (overflow)
//   ParseFloat("1E5000") -> throws (the fourth exponent digit is left over)
//   ParseFloat("7\t")    -> throws       ParseFloat("")       -> throws "'' ist kein ..."
Extended ParseFloat(std::string_view text);

// Reads: blanks (spaces only), then either "$" and hexadecimal digits (any
// leading zeros, then at most 8 digits; the 32 bits taken as signed) or an
// optional sign and decimal digits within the int32 range, then the end of the
// text: nothing may follow, not even a blank. Throws Failure(Conversion,
// "'<text>' ist kein gültiger Integerwert") with the whole text.
//   ParseInt("  42")       -> 42           ParseInt("42 ")        -> throws
//   ParseInt("-2147483648")-> INT32_MIN    ParseInt("2147483648") -> throws
//   ParseInt("$ff")        -> 255          ParseInt("$FFFFFFFF")  -> -1
//   ParseInt("$")          -> throws       ParseInt("-$1")        -> throws
//   ParseInt("0x10")       -> throws       ParseInt("1.0")        -> throws
std::int32_t ParseInt(std::string_view text);

// The nearest integer, ties to even. Throws Failure::invalidOperation() when the
// rounded value lies outside the int32 range, and for NaN and infinities.
//   RoundToInt(2.5)            -> 2        RoundToInt(3.5)          -> 4
//   RoundToInt(-2.5)           -> -2       RoundToInt(-0.4)         -> 0
//   RoundToInt(-2147483648.5)  -> INT32_MIN
//   RoundToInt(2147483647.5)   -> throws (rounds to 2147483648)
std::int32_t RoundToInt(Extended value);

} // namespace RASTERLOT_EXTENDED_NAMESPACE
} // namespace rasterlot
