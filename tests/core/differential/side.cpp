// Compiled once against each core (see side.h); the core's choice of Extended
// decides which side this file defines.
#include "tests/core/differential/side.h"

#include "core/failure.h"
#include "core/number_text.h"
#include "core/size_model.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace rasterlot::differential {

namespace {

#if RASTERLOT_EXTENDED_IS_LONG_DOUBLE

// Ten bytes carry the value: the significand first, then sign and exponent, in the x87's
// little-endian layout. A long double object is usually larger, and its remaining bytes are
// padding that these copies leave alone.
Extended FromBits(Bits80 bits) {
    Extended value = 0;
    std::memcpy(&value, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signExponent, 2);
    return value;
}

// Copies only the ten meaningful bytes, so padding can't make two equal values compare as
// different.
Bits80 ToBits(Extended value) {
    Bits80 bits;
    std::memcpy(&bits.significand, &value, 8);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return bits;
}

#else

using Number = SoftExtended::Number;

// Exponent of the significand's lowest bit for biased exponent 1 (and 0).
constexpr int kLowestBitExponent = 1 - 16383 - 63;

// Rebuilds the value as significand times a power of two. For 1.0 the significand is 2^63 and the
// biased exponent 16383; kLowestBitExponent is -16445, so the exponent is 16383 - 16445 - 1 = -63
// and the product is 1.
Extended FromBits(Bits80 bits) {
    const bool negative = (bits.signExponent & 0x8000) != 0;
    const int biased = bits.signExponent & 0x7fff;
    Number value;
    if (biased == 0x7fff) {
        // The shift drops the explicit integer bit; infinity is the case where no fraction bit is
        // left.
        value = (bits.significand << 1) == 0 ? std::numeric_limits<Number>::infinity()
                                             : std::numeric_limits<Number>::quiet_NaN();
    } else {
        // Biased exponent 0: subnormal, with the exponent of biased 1.
        const int exponent = biased == 0 ? kLowestBitExponent : biased + kLowestBitExponent - 1;
        value = ldexp(Number(bits.significand), exponent);
    }
    // The sign goes on last, so one path serves zeros, infinities and finite values alike.
    return SoftExtended::FromNumber(negative ? -value : value);
}

// Inverse of FromBits for everything but NaN, whose sign and payload are not kept. Special values
// leave early because the frexp arithmetic below holds only for finite, nonzero numbers.
Bits80 ToBits(const Extended& value) {
    const Number& number = value.number();
    Bits80 bits;
    // Read from the sign bit, not by comparing with zero, so that negative zero comes out as {0,
    // 0x8000}.
    const std::uint16_t sign = signbit(value) ? 0x8000 : 0;
    if (isnan(value)) {
        // The x87's default NaN; the test takes any NaN for any other.
        return {0xc000000000000000u, 0xffff};
    }
    if (isinf(value)) {
        return {0x8000000000000000u, static_cast<std::uint16_t>(sign | 0x7fff)};
    }
    if (number == 0) {
        return {0, sign};
    }
    int exponent = 0;
    const Number fraction = frexp(abs(number), &exponent); // [0.5, 1)
    // A fraction in [0.5, 1) times 2^64 always has bit 63 set, which is the explicit integer bit
    // of a normal value. For 1.0, frexp gives 0.5 and exponent 1, so the significand is 2^63 and
    // biased is 1 - 64 + 16445 + 1 = 16383.
    auto significand = ldexp(fraction, 64).convert_to<std::uint64_t>();
    int biased = exponent - 64 - kLowestBitExponent + 1;
    // Subnormals have no exponent of their own, so the significand moves down instead. The
    // smallest, 2^-16445, gives biased -62 and a shift of 63, leaving 1. The shift discards bits
    // without rounding, so the number must already lie on the subnormal grid.
    if (biased <= 0) {
        significand >>= 1 - biased;
        biased = 0;
    }
    bits.significand = significand;
    bits.signExponent = static_cast<std::uint16_t>(sign | biased);
    return bits;
}

#endif

int KindOf(const Failure& failure) {
    return static_cast<int>(failure.kind());
}

// The value `compute` gives, or the kind and message of the Failure it throws.
template <typename Outcome, typename Compute> Outcome Catching(Compute compute) {
    // Starts with failureKind -1 and a default value; both stay as they are unless compute returns
    // or throws a Failure.
    Outcome outcome;
    try {
        outcome.value = compute();
    } catch (const Failure& failure) {
        outcome.failureKind = KindOf(failure);
        outcome.message = failure.message();
    }
    return outcome;
}

// DecimalMark is shared state that ParseFloat runs under. Catching absorbs a Failure, so the reset
// to '.' is reached on that path too.
ValueOutcome ParseFloatOutcome(std::string_view text, char mark) {
    DecimalMark = mark;
    auto outcome = Catching<ValueOutcome>([text] { return ToBits(ParseFloat(text)); });
    DecimalMark = '.';
    return outcome;
}

IntOutcome ParseIntOutcome(std::string_view text) {
    return Catching<IntOutcome>([text] { return ParseInt(text); });
}

IntOutcome RoundToIntOutcome(Bits80 value) {
    return Catching<IntOutcome>([value] { return RoundToInt(FromBits(value)); });
}

SizeModel ModelOf(ModelInput input) {
    SizeModel model;
    model.MmKurz = input.mmKurz;
    model.MmLang = input.mmLang;
    model.PxKurz = input.pxKurz;
    model.PxLang = input.pxLang;
    model.Dpi = input.dpi;
    return model;
}

// Works on its own copy of the model and reads the fields back even after a Failure, so changes
// made before the throw are part of what gets compared.
template <typename Run> ModelOutcome RunOnModel(SizeModel model, char mark, Run run) {
    DecimalMark = mark;
    ModelOutcome outcome;
    try {
        run(model, outcome);
    } catch (const Failure& failure) {
        outcome.failureKind = KindOf(failure);
    }
    DecimalMark = '.';
    outcome.mmKurz = model.MmKurz;
    outcome.mmLang = model.MmLang;
    outcome.pxKurz = model.PxKurz;
    outcome.pxLang = model.PxLang;
    outcome.dpi = model.Dpi;
    // Taken as bits, so the comparison is exact: 0 and -0 differ, while identical NaN patterns
    // match.
    std::memcpy(&outcome.pxMioBits, &model.PxMio, 4);
    return outcome;
}

// Runs `write` under `mark` and leaves '.' behind.
template <typename Write> std::string UnderMark(char mark, Write write) {
    DecimalMark = mark;
    std::string text = write();
    DecimalMark = '.';
    return text;
}

// Entries are matched to the members of CoreUnderTest by position alone. Many neighbours share a
// signature, so swapping add and subtract, or scan and print, would still compile.
const CoreUnderTest kCore = {
    [](Bits80 a, Bits80 b) { return ToBits(FromBits(a) + FromBits(b)); },
    [](Bits80 a, Bits80 b) { return ToBits(FromBits(a) - FromBits(b)); },
    [](Bits80 a, Bits80 b) { return ToBits(FromBits(a) * FromBits(b)); },
    [](Bits80 a, Bits80 b) { return ToBits(FromBits(a) / FromBits(b)); },
    [](Bits80 a) { return ToBits(-FromBits(a)); },
    [](Bits80 a, Bits80 b) {
        const Extended x = FromBits(a);
        const Extended y = FromBits(b);
        // With a NaN operand all three tests are false, which yields 2.
        return x < y ? -1 : x > y ? 1 : x == y ? 0 : 2;
    },
    [](std::int32_t v) { return ToBits(Extended(v)); },
    [](std::int64_t v) { return ToBits(Extended(v)); },
    [](float v) { return ToBits(Extended(v)); },
    [](Bits80 a) {
        const auto f = static_cast<float>(FromBits(a));
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        return bits;
    },
    [](int k) { return ToBits(NearestPowerOfTen(k)); },
    [](Bits80 a) {
        char buffer[48];
        const char* end = WriteEighteenDigits(fabs(FromBits(a)), buffer);
        // The text's length comes from the returned end pointer, not from a terminator.
        return std::string(static_cast<const char*>(buffer), end);
    },
    [](Bits80 a, int precision, int decimals, char mark) {
        return UnderMark(mark, [&] { return FormatFixed(FromBits(a), precision, decimals); });
    },
    [](Bits80 a, char mark) { return UnderMark(mark, [&] { return FormatGeneral(FromBits(a)); }); },
    ParseFloatOutcome,
    ParseIntOutcome,
    RoundToIntOutcome,
    [](std::int32_t mm, char mark) { return UnderMark(mark, [&] { return CmText(mm); }); },
    [](std::string_view text, char mark) {
        return RunOnModel(SizeModel{}, mark, [text](SizeModel& model, ModelOutcome&) {
            model.SetMmFromText(rasterlot::Side::Kurz, text);
        });
    },
    [](ModelInput input) {
        return RunOnModel(ModelOf(input), '.',
                          [](SizeModel& model, ModelOutcome&) { model.Scan(); });
    },
    [](ModelInput input) {
        return RunOnModel(ModelOf(input), '.',
                          [](SizeModel& model, ModelOutcome&) { model.Print(); });
    },
    [](ModelInput input, char mark) {
        return RunOnModel(ModelOf(input), mark, [](SizeModel& model, ModelOutcome& outcome) {
            // If PxFigures throws, neither text is assigned and both stay empty beside the failure
            // kind.
            const PxFigureTexts texts = model.PxFigures();
            outcome.mioPixel = texts.mioPixel;
            outcome.megaByte = texts.megaByte;
        });
    },
};

} // namespace

#if RASTERLOT_EXTENDED_IS_LONG_DOUBLE
// kCore has internal linkage, so each compilation keeps its own table and exports it under a
// different function name; that lets both be linked into one program.
const CoreUnderTest& X87Core() {
    return kCore;
}
#else
const CoreUnderTest& SoftCore() {
    return kCore;
}
#endif

} // namespace rasterlot::differential
