#pragma once
// One core behind an interface of plain data, so that the core on long double
// and the core on SoftExtended can be linked into one test and compared. Values
// cross it as x87 bit patterns. side.cpp is compiled once against each core.

#include <cstdint>
#include <string>
#include <string_view>

namespace rasterlot::differential {

// An 80-bit extended value: the 64-bit significand (with its explicit integer
// bit) and the sign with the 15-bit biased exponent.
struct Bits80 {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    friend bool operator==(const Bits80&, const Bits80&) = default;
};

// A result or the failure in its place: kind and message of the Failure.
struct ValueOutcome {
    Bits80 value;
    int failureKind = -1; // -1: no failure
    std::string message;
    friend bool operator==(const ValueOutcome&, const ValueOutcome&) = default;
};

struct IntOutcome {
    std::int32_t value = 0;
    int failureKind = -1;
    std::string message;
    friend bool operator==(const IntOutcome&, const IntOutcome&) = default;
};

// The model's six values, with the failure of the operation that ran on them and
// the texts it returned.
struct ModelOutcome {
    std::int32_t mmKurz = 0, mmLang = 0, pxKurz = 0, pxLang = 0, dpi = 0;
    std::uint32_t pxMioBits = 0;
    int failureKind = -1;
    std::string mioPixel, megaByte;
    friend bool operator==(const ModelOutcome&, const ModelOutcome&) = default;
};

struct ModelInput {
    std::int32_t mmKurz, mmLang, pxKurz, pxLang, dpi;
};

// The operations of one core. A NaN result compares as any NaN.
struct CoreUnderTest {
    Bits80 (*add)(Bits80, Bits80);
    Bits80 (*subtract)(Bits80, Bits80);
    Bits80 (*multiply)(Bits80, Bits80);
    Bits80 (*divide)(Bits80, Bits80);
    Bits80 (*negate)(Bits80);
    int (*compare)(Bits80, Bits80); // -1, 0, 1; 2 when unordered
    Bits80 (*fromInt32)(std::int32_t);
    Bits80 (*fromInt64)(std::int64_t);
    Bits80 (*fromFloat)(float);
    std::uint32_t (*toFloatBits)(Bits80);
    Bits80 (*powerOfTen)(int);
    std::string (*eighteenDigits)(Bits80); // of the magnitude; finite, not zero
    std::string (*formatFixed)(Bits80, int precision, int decimals, char mark);
    std::string (*formatGeneral)(Bits80, char mark);
    ValueOutcome (*parseFloat)(std::string_view, char mark);
    IntOutcome (*parseInt)(std::string_view);
    IntOutcome (*roundToInt)(Bits80);
    std::string (*cmText)(std::int32_t, char mark);
    ModelOutcome (*setMmFromText)(std::string_view, char mark);
    ModelOutcome (*scan)(ModelInput);
    ModelOutcome (*print)(ModelInput);
    ModelOutcome (*pxFigures)(ModelInput, char mark);
};

const CoreUnderTest& X87Core();
const CoreUnderTest& SoftCore();

} // namespace rasterlot::differential
