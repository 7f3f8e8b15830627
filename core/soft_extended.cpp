#include "core/soft_extended.h"

namespace rasterlot {

namespace {

using Number = SoftExtended::Number;

// Wide enough for any long double, for every exact product of two values, and
// for a quotient rounded so finely (more than twice 64 bits, plus two) that
// rounding it once more gives the correctly rounded result.
using Wide = boost::multiprecision::number<
    boost::multiprecision::backends::cpp_bin_float<
        192, boost::multiprecision::backends::digit_base_2, void, std::int32_t>,
    boost::multiprecision::et_off>;

// The x87's smallest normal value and the exponent of its grid below it.
constexpr int kMinNormalExponent = -16382;
constexpr int kSubnormalExponent = kMinNormalExponent - 63;

const Number& SmallestNormal() {
    static const Number value = ldexp(Number(1), kMinNormalExponent);
    return value;
}

template <typename Float> Float RoundTiesToEven(const Float& value) {
    if (!boost::multiprecision::isfinite(value)) {
        return value;
    }
    Float below = floor(value);
    const Float rest = value - below; // exact: both share the grid of `value`
    const Float half = 0.5f;
    if (rest > half || (rest == half && fmod(below, 2) != 0)) {
        below += 1;
    }
    // A value in (-1, 0) that rounds to zero keeps its sign, as rint's does.
    if (below == 0 && value < 0) {
        below = -below;
    }
    return below;
}

bool BelowNormal(const Number& value) {
    return value != 0 && abs(value) < SmallestNormal();
}

// `exact` is the result (or within less than half of the grid's 2^-64 of it)
// and lies below the normal range: one rounding onto the subnormal grid, with
// the sign of the result kept for a zero.
Number OntoSubnormalGrid(const Wide& exact) {
    Wide units = ldexp(exact, -kSubnormalExponent);
    units = RoundTiesToEven(units);
    if (units == 0) {
        return exact < 0 ? -Number(0) : Number(0);
    }
    return ldexp(Number(units), kSubnormalExponent);
}

// Boost 1.74's cpp_bin_float rounds some sums wrongly when the exponents of the
// terms lie 65 places apart (a term below half an ulp of the other pulls the
// result down by an ulp). Such sums, and all whose terms lie far apart, are
// formed in Wide, which holds them exactly up to 128 places, and rounded once.
Number Sum(const Number& a, const Number& b) {
    using boost::multiprecision::isnormal;
    if (isnormal(a) && isnormal(b)) {
        const auto gap = a.backend().exponent() - b.backend().exponent();
        if (gap > 60 || gap < -60) {
            return Number(Wide(a) + Wide(b));
        }
    }
    return a + b;
}

} // namespace

Number SoftExtended::FromWiderLongDouble(long double value) {
    const Wide exact = value; // long double is at most 113 bits: no rounding
    Number rounded(exact);
    if (BelowNormal(rounded) || (rounded == 0 && exact != 0)) {
        return OntoSubnormalGrid(exact);
    }
    return rounded;
}

// A sum below the normal range is exact (both terms lie on the subnormal grid),
// so only products and quotients are rounded again there.
SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
    return SoftExtended::FromNumber(Sum(a.number_, b.number_));
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) {
    return SoftExtended::FromNumber(Sum(a.number_, -b.number_));
}

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
    const Number product = a.number_ * b.number_;
    if (!BelowNormal(product)) {
        return SoftExtended::FromNumber(product);
    }
    return SoftExtended::FromNumber(OntoSubnormalGrid(Wide(a.number_) * Wide(b.number_)));
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
    const Number quotient = a.number_ / b.number_;
    if (!BelowNormal(quotient)) {
        return SoftExtended::FromNumber(quotient);
    }
    return SoftExtended::FromNumber(OntoSubnormalGrid(Wide(a.number_) / Wide(b.number_)));
}

SoftExtended rint(const SoftExtended& a) {
    return SoftExtended::FromNumber(RoundTiesToEven(a.number_));
}

} // namespace rasterlot

using Limits = std::numeric_limits<rasterlot::SoftExtended>;

rasterlot::SoftExtended Limits::min() {
    return rasterlot::SoftExtended::FromNumber(rasterlot::SmallestNormal());
}

rasterlot::SoftExtended Limits::max() {
    // (2 - 2^-63) * 2^16383
    using Number = rasterlot::SoftExtended::Number;
    static const Number value = ldexp(Number(2) - ldexp(Number(1), -63), 16383);
    return rasterlot::SoftExtended::FromNumber(value);
}

rasterlot::SoftExtended Limits::epsilon() {
    return rasterlot::SoftExtended::FromNumber(ldexp(rasterlot::SoftExtended::Number(1), -63));
}

rasterlot::SoftExtended Limits::denorm_min() {
    return rasterlot::SoftExtended::FromNumber(
        ldexp(rasterlot::SoftExtended::Number(1), rasterlot::kSubnormalExponent));
}
