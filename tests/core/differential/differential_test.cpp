// The core on SoftExtended against the core on the x87's long double: every
// operation of Extended that the core uses and every core function, on random
// and on hard inputs. The x87 is the reference; any difference is a fault of the
// software type.
//
// Each test compares RASTERLOT_DIFFERENTIAL_CASES cases per function (100,000
// when unset), from the seed RASTERLOT_DIFFERENTIAL_SEED (fixed when unset). The
// long run:
//   RASTERLOT_DIFFERENTIAL_CASES=10000000 build/ci/tests/core/rasterlot_core_differential_tests
//
// Each function also prints a digest of its inputs and x87 results
// ("[ digest ] a + b: 3f0c..."), the same for the same cases on every build
// whose long double is the x87's: the Windows build under Wine is compared
// with the native one by these lines (tests/windows/core_digits.sh).

#include "tests/core/differential/side.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace rasterlot::differential {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::strtoull(text, nullptr, 10);
}

std::uint64_t CaseCount() {
    return EnvNumber("RASTERLOT_DIFFERENTIAL_CASES", 100000);
}

constexpr int kBias = 16383;
constexpr int kMaxBiased = 0x7ffe;

bool IsNan(Bits80 a) {
    return (a.signExponent & 0x7fff) == 0x7fff && (a.significand << 1) != 0;
}

bool Same(Bits80 a, Bits80 b) {
    return a == b || (IsNan(a) && IsNan(b));
}

std::string Show(Bits80 a) {
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, a.signExponent, a.significand);
    return text;
}

// A NaN as the word: every NaN compares as any other, and builds whose
// reference is not the x87 make other NaN bits.
std::string Text(const Bits80& a) {
    return IsNan(a) ? "nan" : Show(a);
}
std::string Text(const std::string& text) {
    return "'" + text + "'";
}
std::string Text(std::int64_t value) {
    return std::to_string(value);
}
std::string Text(const ValueOutcome& o) {
    return Text(o.value) + " failure " + std::to_string(o.failureKind) + " '" + o.message + "'";
}
std::string Text(const IntOutcome& o) {
    return std::to_string(o.value) + " failure " + std::to_string(o.failureKind) + " '" +
           o.message + "'";
}
std::string Text(const ModelOutcome& o) {
    return std::to_string(o.mmKurz) + ' ' + std::to_string(o.mmLang) + ' ' +
           std::to_string(o.pxKurz) + ' ' + std::to_string(o.pxLang) + ' ' + std::to_string(o.dpi) +
           " mio " + std::to_string(o.pxMioBits) + " failure " + std::to_string(o.failureKind) +
           " '" + o.mioPixel + "' '" + o.megaByte + "'";
}

// Counts the cases of one function, reports the first few that differ, and
// keeps a digest (64-bit FNV-1a) of the inputs and the x87 results.
class Tally {
public:
    explicit Tally(const char* name) : name_(name) {}
    ~Tally() {
        std::printf("[ compared ] %s: %" PRIu64 " cases, %" PRIu64 " differ\n", name_, cases_,
                    differ_);
        std::printf("[ digest   ] %s: %016" PRIx64 "\n", name_, digest_);
        EXPECT_EQ(differ_, 0u) << name_;
    }
    template <typename T>
    void Check(bool same, const std::string& input, const T& x87, const T& soft) {
        ++cases_;
        for (const std::string& part : {input, Text(x87)}) {
            for (const char c : part) {
                digest_ = (digest_ ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
            }
            digest_ = (digest_ ^ 0xffu) * 0x100000001b3u;
        }
        if (same) {
            return;
        }
        if (++differ_ <= 10) {
            ADD_FAILURE() << name_ << "(" << input << "): x87 " << Text(x87) << ", soft "
                          << Text(soft);
        }
    }

private:
    const char* name_;
    std::uint64_t cases_ = 0;
    std::uint64_t differ_ = 0;
    std::uint64_t digest_ = 0xcbf29ce484222325u;
};

// The reference, which the inputs are made with too (never long double, which
// is the x87 format only on some builds), and the core under test.
const CoreUnderTest& x87 = X87Core();
const CoreUnderTest& soft = SoftCore();

// Random inputs: bit patterns over the whole range, and the hard ones. Each
// draw is a statement of its own: the order in which a compiler evaluates the
// operands of one expression is its own, and the cases must be the same on
// every build.
class Inputs {
public:
    explicit Inputs(std::uint64_t salt)
        : random_(EnvNumber("RASTERLOT_DIFFERENTIAL_SEED", 2007) * 0x9e3779b97f4a7c15u + salt) {}

    std::uint64_t Bits() { return random_(); }
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    std::int64_t Between(std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(hi - lo) + 1));
    }
    bool Chance(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }

    // A significand with its integer bit, often with many trailing zeros so that
    // sums, products and conversions fall on ties and exact results.
    std::uint64_t Significand() {
        std::uint64_t bits = Bits() | 0x8000000000000000u;
        if (Chance(40)) {
            const int keep = static_cast<int>(Between(1, 64));
            bits &= ~std::uint64_t{0} << (64 - keep);
        }
        return bits;
    }

    Bits80 Normal(int lowBiased, int highBiased) {
        const auto biased = static_cast<std::uint16_t>(Between(lowBiased, highBiased));
        const std::uint16_t sign = Chance(50) ? 0x8000 : 0;
        return {Significand(), static_cast<std::uint16_t>(sign | biased)};
    }

    Bits80 Subnormal() {
        const int length = static_cast<int>(Between(1, 63));
        const std::uint64_t bits = (Bits() >> (64 - length)) | (std::uint64_t{1} << (length - 1));
        return {bits, static_cast<std::uint16_t>(Chance(50) ? 0x8000 : 0)};
    }

    Bits80 Special() {
        static const Bits80 specials[] = {
            {0, 0},
            {0, 0x8000},
            {0x8000000000000000u, 0x7fff},                // infinity
            {0x8000000000000000u, 0xffff},                // -infinity
            {0xc000000000000000u, 0x7fff},                // NaN
            {0x8000000000000000u, 1},                     // smallest normal
            {0xffffffffffffffffu, kMaxBiased},            // largest
            {1, 0},                                       // smallest subnormal
            {0x7fffffffffffffffu, 0},                     // largest subnormal
            {0x8000000000000000u, kBias},                 // 1
            {0x8000000000000000u, kBias + 31},            // 2^31
            {0xffffffff00000000u, kBias + 31},            // 2^32 - 1
            {0x8000000000000000u, 0x8000 | (kBias + 31)}, // -2^31
            {0xa000000000000000u, kBias + 3},             // 10
        };
        return specials[Below(std::size(specials))];
    }

    // Any value: the whole range, the calculator's magnitudes, the edges.
    Bits80 Any() {
        switch (Below(10)) {
        case 0:
            return Special();
        case 1:
            return Subnormal();
        case 2:
        case 3:
            return Normal(1, kMaxBiased);
        case 4:
            return Normal(1, 200); // near and above the smallest normal
        case 5:
            return Normal(kMaxBiased - 200, kMaxBiased);
        default:
            return Normal(kBias - 70, kBias + 70);
        }
    }

    // A pair whose exponents lie `gap` apart (sums that round far out).
    std::pair<Bits80, Bits80> Apart() {
        Bits80 a = Normal(300, kMaxBiased - 300);
        Bits80 b = Normal(1, kMaxBiased);
        const int gap = static_cast<int>(Between(-140, 140));
        b.signExponent = static_cast<std::uint16_t>((b.signExponent & 0x8000) |
                                                    ((a.signExponent & 0x7fff) + gap));
        return {a, b};
    }

    // An integer of `bits` significant bits, odd, as an Extended at a random exponent.
    Bits80 OddInteger(int bits, int lowBiased, int highBiased) {
        const std::uint64_t odd = (Bits() >> (64 - bits)) | 1 | (std::uint64_t{1} << (bits - 1));
        Bits80 a = Normal(lowBiased, highBiased);
        a.significand = odd << (64 - bits);
        return a;
    }

    // A product of 65 significant bits ending in 1: halfway between two values.
    std::pair<Bits80, Bits80> HalfwayProduct() {
        if (Chance(30)) { // results below the normal range
            return {OddInteger(33, 1, 8000), OddInteger(32, 1, 8000)};
        }
        return {OddInteger(33, kBias - 2000, kBias + 2000),
                OddInteger(32, kBias - 2000, kBias + 2000)};
    }

    // A quotient or product that lands below or around the smallest normal value.
    std::pair<Bits80, Bits80> IntoSubnormals() {
        Bits80 a = Chance(30) ? Subnormal() : Normal(1, 300);
        Bits80 b = Normal(kBias - 80, kBias + 80);
        return {a, b};
    }

    std::pair<Bits80, Bits80> Pair() {
        switch (Below(6)) {
        case 0:
            return Apart();
        case 1:
            return HalfwayProduct();
        case 2:
            return IntoSubnormals();
        default:
            return {Any(), Any()};
        }
    }

    // Values near and on the roundings of float: 24-bit ties, float subnormals,
    // the ends of float's range.
    Bits80 AroundFloat() {
        Bits80 a = Normal(kBias - 160, kBias + 130);
        if (Chance(50)) {
            const int keep = static_cast<int>(Between(20, 30));
            a.significand &= ~std::uint64_t{0} << (64 - keep);
            a.significand |= std::uint64_t{1} << (64 - keep);
        }
        return a;
    }

    // Values whose 18 or 15 digits end on a tie: decimal texts of 16 to 19
    // significant digits ending in 5, read by the reference core.
    Bits80 DecimalTie() {
        const int digits = static_cast<int>(Between(15, 19));
        std::string text;
        text += static_cast<char>('1' + Below(9));
        for (int i = 1; i < digits; ++i) {
            text += static_cast<char>('0' + Below(10));
        }
        text += Chance(70) ? "5" : (Chance(50) ? "49999" : "50001");
        text += 'E';
        text += std::to_string(Chance(70) ? Between(-30, 30) : Between(-4930, 4930));
        // Read by the reference, so that every build draws the same value.
        const ValueOutcome read = x87.parseFloat(text, '.');
        return read.failureKind < 0 ? read.value : Normal(1, kMaxBiased);
    }

    Bits80 Formattable() {
        switch (Below(4)) {
        case 0:
            return DecimalTie();
        case 1:
            return Any();
        default:
            return Normal(kBias - 70, kBias + 70);
        }
    }

    char Mark() { return Chance(50) ? '.' : ','; }

    std::string Digits(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += static_cast<char>('0' + Below(10));
        }
        return text;
    }

    // Mostly texts of the grammar, some beyond the range, some with a fault.
    std::string FloatText(char mark) {
        std::string text(Chance(10) ? Below(3) : 0, ' ');
        if (Chance(30)) {
            text += Chance(50) ? '-' : '+';
        }
        switch (Below(5)) {
        case 0: // two decimals ending in 5: ties of the millimetre rounding
            text += std::to_string(Below(100000));
            text += mark;
            text += Digits(1);
            text += '5';
            break;
        case 1: // long digit strings: the integer is rounded while it is built
            text += Digits(static_cast<int>(Between(15, 60)));
            if (Chance(50)) {
                text += mark + Digits(static_cast<int>(Between(0, 60)));
            }
            break;
        default:
            text += Digits(static_cast<int>(Between(0, 20)));
            if (Chance(60)) {
                text += mark + Digits(static_cast<int>(Between(0, 20)));
            }
            break;
        }
        if (Chance(60)) {
            text += Chance(50) ? 'E' : 'e';
            if (Chance(60)) {
                text += Chance(50) ? '-' : '+';
            }
            const std::int64_t exponent = Chance(50) ? Between(4880, 5010) : Between(0, 60);
            text += std::string(Chance(5) ? 2 : 0, '0') + std::to_string(exponent);
        }
        if (Chance(10)) {
            text += std::string(Below(3), ' ');
        }
        if (Chance(3)) { // a fault anywhere
            const std::size_t at = Below(text.size() + 1);
            text.insert(at, 1, "x.,\t-E"[Below(6)]);
        }
        return text;
    }

    std::string IntText() {
        std::string text(Chance(10) ? Below(3) : 0, ' ');
        if (Chance(20)) {
            text += '$';
            const char hex[] = "0123456789abcdefABCDEF";
            for (auto i = Between(0, 10); i > 0; --i) {
                text += hex[Below(22)];
            }
        } else {
            if (Chance(30)) {
                text += Chance(50) ? '-' : '+';
            }
            text += Chance(30) ? std::to_string(Between(2147483600, 2147483700))
                               : Digits(static_cast<int>(Between(0, 12)));
        }
        if (Chance(5)) {
            const std::size_t at = Below(text.size() + 1);
            text.insert(at, 1, " x.-$"[Below(5)]);
        }
        return text;
    }

    std::int32_t Int32() {
        switch (Below(3)) {
        case 0:
            return static_cast<std::int32_t>(Bits());
        case 1:
            return static_cast<std::int32_t>(Between(-20000, 20000));
        default:
            return static_cast<std::int32_t>(Between(-2147483647 - 1, 2147483647) >> Below(31));
        }
    }

    ModelInput Model() {
        if (Chance(50)) { // the sizes people use
            return {static_cast<std::int32_t>(Between(0, 2000)),
                    static_cast<std::int32_t>(Between(0, 2000)),
                    static_cast<std::int32_t>(Between(0, 20000)),
                    static_cast<std::int32_t>(Between(0, 20000)),
                    static_cast<std::int32_t>(Between(0, 9600))};
        }
        return {Int32(), Int32(), Int32(), Int32(), Chance(5) ? 0 : Int32()};
    }

private:
    std::mt19937_64 random_;
};

TEST(Differential, SumsDifferencesProductsQuotients) {
    Inputs in(1);
    Tally add("a + b"), subtract("a - b"), multiply("a * b"), divide("a / b"), negate("-a");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        const auto [a, b] = in.Pair();
        const std::string input = Show(a) + ", " + Show(b);
        Bits80 r = x87.add(a, b), s = soft.add(a, b);
        add.Check(Same(r, s), input, r, s);
        r = x87.subtract(a, b), s = soft.subtract(a, b);
        subtract.Check(Same(r, s), input, r, s);
        r = x87.multiply(a, b), s = soft.multiply(a, b);
        multiply.Check(Same(r, s), input, r, s);
        r = x87.divide(a, b), s = soft.divide(a, b);
        divide.Check(Same(r, s), input, r, s);
        r = x87.negate(a), s = soft.negate(a);
        negate.Check(Same(r, s), Show(a), r, s);
    }
}

TEST(Differential, Comparisons) {
    Inputs in(2);
    Tally compare("compare");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        auto [a, b] = in.Pair();
        if (in.Chance(20)) {
            b = a;
            b.signExponent ^= in.Chance(50) ? 0x8000 : 0; // -0 against 0, -a against a
        } else if (in.Chance(20)) {
            b = a;
            b.significand ^= 1; // a neighbour
        }
        const int r = x87.compare(a, b), s = soft.compare(a, b);
        compare.Check(r == s, Show(a) + ", " + Show(b), r, s);
    }
}

TEST(Differential, Conversions) {
    Inputs in(3);
    Tally fromInt32("Extended(int32)"), fromInt64("Extended(int64)"), fromFloat("Extended(float)"),
        toFloat("float(Extended)");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        const std::int32_t i32 = in.Int32();
        Bits80 r = x87.fromInt32(i32), s = soft.fromInt32(i32);
        fromInt32.Check(Same(r, s), std::to_string(i32), r, s);

        std::int64_t i64 = static_cast<std::int64_t>(in.Bits()) >> in.Below(64);
        if (in.Chance(5)) {
            i64 = in.Chance(50) ? std::numeric_limits<std::int64_t>::min()
                                : std::numeric_limits<std::int64_t>::max();
        }
        r = x87.fromInt64(i64), s = soft.fromInt64(i64);
        fromInt64.Check(Same(r, s), std::to_string(i64), r, s);

        const auto floatBits = static_cast<std::uint32_t>(in.Bits());
        float f = 0;
        std::memcpy(&f, &floatBits, 4);
        r = x87.fromFloat(f), s = soft.fromFloat(f);
        fromFloat.Check(Same(r, s), std::to_string(floatBits), r, s);

        const Bits80 a = in.Chance(80) ? in.AroundFloat() : in.Any();
        const std::uint32_t fr = x87.toFloatBits(a), fs = soft.toFloatBits(a);
        const bool bothNan = IsNan(a);
        toFloat.Check(fr == fs || bothNan, Show(a), fr, fs);
    }
}

TEST(Differential, PowersOfTenForParsing) {
    Tally power("NearestPowerOfTen");
    for (int k = 0; k <= 4932; ++k) {
        const Bits80 r = x87.powerOfTen(k), s = soft.powerOfTen(k);
        power.Check(Same(r, s), std::to_string(k), r, s);
    }
}

TEST(Differential, EighteenDigits) {
    Inputs in(4);
    Tally digits("WriteEighteenDigits");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        Bits80 a = in.Chance(50) ? in.DecimalTie() : in.Normal(1, kMaxBiased);
        if (in.Chance(10)) { // 19-digit integers ending in 5: ties at the 18th digit
            const std::uint64_t n =
                (1000000000000000000u + in.Below(844674407370955161u)) / 10 * 10 + 5;
            a = x87.fromInt64(static_cast<std::int64_t>(n));
        }
        if ((a.signExponent & 0x7fff) == 0 || (a.signExponent & 0x7fff) == 0x7fff) {
            continue;
        }
        const std::string r = x87.eighteenDigits(a), s = soft.eighteenDigits(a);
        digits.Check(r == s, Show(a), r, s);
    }
}

TEST(Differential, FormatFixed) {
    Inputs in(5);
    Tally fixed("FormatFixed");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        const Bits80 a = in.Formattable();
        const bool usual = in.Chance(50);
        const int precision = usual ? 5 : static_cast<int>(in.Between(1, 18));
        const int decimals = usual ? 1 : static_cast<int>(in.Between(0, 8));
        const char mark = in.Mark();
        const std::string r = x87.formatFixed(a, precision, decimals, mark);
        const std::string s = soft.formatFixed(a, precision, decimals, mark);
        fixed.Check(r == s,
                    Show(a) + ", " + std::to_string(precision) + ", " + std::to_string(decimals), r,
                    s);
    }
}

TEST(Differential, FormatGeneral) {
    Inputs in(6);
    Tally general("FormatGeneral");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        const Bits80 a = in.Formattable();
        const char mark = in.Mark();
        const std::string r = x87.formatGeneral(a, mark), s = soft.formatGeneral(a, mark);
        general.Check(r == s, Show(a), r, s);
    }
}

TEST(Differential, ParseFloat) {
    Inputs in(7);
    Tally parse("ParseFloat"), setMm("SetMmFromText");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        const char mark = in.Mark();
        const std::string text = in.FloatText(in.Chance(95) ? mark : (mark == '.' ? ',' : '.'));
        const ValueOutcome r = x87.parseFloat(text, mark), s = soft.parseFloat(text, mark);
        parse.Check(r.failureKind == s.failureKind && r.message == s.message &&
                        Same(r.value, s.value),
                    "'" + text + "' " + mark, r, s);
        const ModelOutcome mr = x87.setMmFromText(text, mark), ms = soft.setMmFromText(text, mark);
        setMm.Check(mr == ms, "'" + text + "' " + mark, mr, ms);
    }
}

TEST(Differential, ParseInt) {
    Inputs in(8);
    Tally parse("ParseInt");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        const std::string text = in.IntText();
        const IntOutcome r = x87.parseInt(text), s = soft.parseInt(text);
        parse.Check(r == s, "'" + text + "'", r, s);
    }
}

TEST(Differential, RoundToInt) {
    Inputs in(9);
    Tally round("RoundToInt");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        Bits80 a;
        switch (in.Below(4)) {
        case 0: // ties and their neighbours, up to the ends of int32
        {       // whole + 0.5, or + 0.5 - 2^-30 k: exact in 64 bits
            const std::int64_t whole = in.Between(-2147483700, 2147483700);
            const std::int64_t k = in.Chance(50) ? 0 : in.Between(-1, 1);
            const Bits80 fraction = x87.divide(x87.fromInt64((std::int64_t{1} << 29) - k),
                                               x87.fromInt64(std::int64_t{1} << 30));
            a = x87.add(x87.fromInt64(whole), fraction);
            break;
        }
        case 1:
            a = in.Normal(kBias - 70, kBias + 40);
            break;
        default:
            a = in.Any();
            break;
        }
        const IntOutcome r = x87.roundToInt(a), s = soft.roundToInt(a);
        round.Check(r == s, Show(a), r, s);
    }
}

TEST(Differential, CmText) {
    Inputs in(10);
    Tally cm("CmText");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        const std::int32_t mm = in.Int32();
        const char mark = in.Mark();
        const std::string r = x87.cmText(mm, mark), s = soft.cmText(mm, mark);
        cm.Check(r == s, std::to_string(mm), r, s);
    }
}

TEST(Differential, ScanPrintPxFigures) {
    Inputs in(11);
    Tally scan("Scan"), print("Print"), figures("PxFigures");
    for (std::uint64_t i = 0; i < CaseCount(); ++i) {
        const ModelInput m = in.Model();
        const std::string input = std::to_string(m.mmKurz) + " " + std::to_string(m.mmLang) + " " +
                                  std::to_string(m.pxKurz) + " " + std::to_string(m.pxLang) + " " +
                                  std::to_string(m.dpi);
        ModelOutcome r = x87.scan(m), s = soft.scan(m);
        scan.Check(r == s, input, r, s);
        r = x87.print(m), s = soft.print(m);
        print.Check(r == s, input, r, s);
        const char mark = in.Mark();
        r = x87.pxFigures(m, mark), s = soft.pxFigures(m, mark);
        figures.Check(r == s, input, r, s);
    }
}

} // namespace
} // namespace rasterlot::differential
