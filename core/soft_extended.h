#pragma once
// SoftExtended: the 80-bit extended format of the x87 in software, for targets
// whose long double is not that format (arm64, MSVC, macOS on Apple silicon).
// Every operation gives the bits the x87 gives, rounded to nearest with ties to
// even: + - * / of two values, conversions from integers, float and double
// (exact) and long double, to float (one rounding) and to integers, comparisons,
// and values below the normal range with gradual underflow.
//
// The arithmetic is Boost.Multiprecision's cpp_bin_float with a 64-bit
// significand. It has no gradual underflow, so its exponent reaches further down
// here than the x87's, and a product or quotient that lands below the normal
// range is rounded once more, exactly, onto the grid of the x87's subnormals.

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace rasterlot {

class SoftExtended {
public:
    // The x87's largest exponent; far enough below its smallest that a result
    // under the normal range keeps every bit until it is rounded onto that grid.
    using Number =
        boost::multiprecision::number<boost::multiprecision::backends::cpp_bin_float<
                                          64, boost::multiprecision::backends::digit_base_2, void,
                                          std::int32_t, -16382 - 160, 16383>,
                                      boost::multiprecision::et_off>;

    SoftExtended() = default;
    // Integers up to 64 bits, float and double are exact; long double is rounded
    // once where it is wider (IEEE quadruple on arm64 Linux).
    template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    SoftExtended(T value) : number_(value) { // NOLINT(google-explicit-constructor)
        if constexpr (std::is_same_v<T, long double> &&
                      std::numeric_limits<long double>::digits > 64) {
            number_ = FromWiderLongDouble(value);
        }
    }
    // `number` must be a value of the format: 64 bits, on the subnormal grid.
    static SoftExtended FromNumber(const Number& number) {
        SoftExtended result;
        result.number_ = number;
        return result;
    }
    const Number& number() const { return number_; }

    // To float: one rounding, with the subnormals of float. To an integer: the
    // integral part, as a cast of a floating value does.
    template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    explicit operator T() const {
        return number_.convert_to<T>();
    }

    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a) { return FromNumber(-a.number_); }
    friend SoftExtended operator+(const SoftExtended& a) { return a; }
    SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
    SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
    SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
    SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

    friend bool operator==(const SoftExtended& a, const SoftExtended& b) {
        return a.number_ == b.number_;
    }
    friend bool operator!=(const SoftExtended& a, const SoftExtended& b) {
        return a.number_ != b.number_;
    }
    friend bool operator<(const SoftExtended& a, const SoftExtended& b) {
        return a.number_ < b.number_;
    }
    friend bool operator<=(const SoftExtended& a, const SoftExtended& b) {
        return a.number_ <= b.number_;
    }
    friend bool operator>(const SoftExtended& a, const SoftExtended& b) {
        return a.number_ > b.number_;
    }
    friend bool operator>=(const SoftExtended& a, const SoftExtended& b) {
        return a.number_ >= b.number_;
    }

    // The <cmath> functions the core uses, found by argument-dependent lookup.
    friend SoftExtended fabs(const SoftExtended& a) { return FromNumber(abs(a.number_)); }
    friend bool isnan(const SoftExtended& a) { return boost::multiprecision::isnan(a.number_); }
    friend bool isinf(const SoftExtended& a) { return boost::multiprecision::isinf(a.number_); }
    friend bool isfinite(const SoftExtended& a) {
        return boost::multiprecision::isfinite(a.number_);
    }
    friend bool signbit(const SoftExtended& a) {
        return boost::multiprecision::signbit(a.number_) != 0;
    }
    // Nearest integer, ties to even, as rint in the default rounding mode
    // (Boost's rint rounds ties away from zero).
    friend SoftExtended rint(const SoftExtended& a);

private:
    static Number FromWiderLongDouble(long double value);

    Number number_;
};

} // namespace rasterlot

// The limits of the x87 format, not those of the wider working type.
template <> class std::numeric_limits<rasterlot::SoftExtended> {
    using T = rasterlot::SoftExtended;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = false;
    static constexpr bool is_iec559 = false;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent10 = 4932;
    static constexpr std::float_round_style round_style = std::round_to_nearest;

    static T min();
    static T max();
    static T lowest() { return -max(); }
    static T epsilon();
    static T round_error() { return 0.5f; }
    static T infinity() { return T::FromNumber(std::numeric_limits<T::Number>::infinity()); }
    static T quiet_NaN() { return T::FromNumber(std::numeric_limits<T::Number>::quiet_NaN()); }
    static T denorm_min();
};
