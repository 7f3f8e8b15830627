#include "core/number_text.h"

#include "decimal_mark_fixture.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace rasterlot {
namespace {

using NumberText = DecimalMarkTest;

const std::string kManyNines(32767, '9');
const std::string kHugeFraction = "0." + std::string(32765, '0') + "1";
const std::string kLongInteger = "1" + std::string(32766, '0');

std::string FloatMessage(const std::string& text) {
    return "'" + text + "' ist kein gültiger Fließkommawert";
}

std::string IntegerMessage(const std::string& text) {
    return "'" + text + "' ist kein gültiger Integerwert";
}

TEST_F(NumberText, FormatFixedAtPrecision5With1Decimal) {
    struct Row {
        Extended value;
        const char* dot;
        const char* comma;
    };
    const Row rows[] = {
        {7, "7.0", "7,0"},
        {12.5L, "12.5", "12,5"},
        {0, "0.0", "0,0"},
        {-0.5L, "-0.5", "-0,5"},
        {9999.9L, "9999.9", "9999,9"},
        {12345.6L, "12346.0", "12346,0"},
        {99999.9L, "1E5", "1E5"},
        {123456.7L, "1.2346E5", "1,2346E5"},
        {-123456.7L, "-1.2346E5", "-1,2346E5"},
        // A carry through every digit adds an integer digit.
        {9999.95L, "10000.0", "10000,0"},
        {0.05L, "0.1", "0,1"},
        {0.04L, "0.0", "0,0"},
        // Digits that all round away leave no minus sign.
        {-0.04L, "0.0", "0,0"},
        // Below the normal range counts as zero.
        {std::numeric_limits<Extended>::denorm_min(), "0.0", "0,0"},
        {-0.0L, "0.0", "0,0"},
        {1e4000L, "1E4000", "1E4000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dot);
        DecimalMark = '.';
        EXPECT_EQ(FormatFixed(row.value, 5, 1), row.dot);
        DecimalMark = ',';
        EXPECT_EQ(FormatFixed(row.value, 5, 1), row.comma);
    }
}

TEST_F(NumberText, FormatGeneralAtPrecision15) {
    struct Row {
        Extended value;
        const char* text;
    };
    const Row rows[] = {
        {1, "1"},
        {2500, "2500"},
        {0.0003L, "0.0003"},
        {-1.0L / 3, "-0.333333333333333"},
        {1e15L, "1E15"},
        {123456789012345678.0L, "1.23456789012346E17"},
        {0.3072f, "0.307200014591217"},
        {0.000001f, "9.99999997475243E-7"},
        // 18 digits 273699988611042500; the 15th rounds up on them, not on the exact value.
        {0.002737f, "0.00273699988611043"},
        {0, "0"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {-2.5e-7L, "-2.5E-7"},
        {999999999999999.9L, "1E15"},
        {999999999999999.0L, "999999999999999"},
        {-1e20L, "-1E20"},
        {std::numeric_limits<Extended>::max(), "1.18973149535723E4932"},
        {std::numeric_limits<Extended>::min(), "3.36210314311209E-4932"},
        {-std::numeric_limits<Extended>::min(), "-3.36210314311209E-4932"},
        // Below the normal range counts as zero.
        {std::numeric_limits<Extended>::min() / 2, "0"},
        {-std::numeric_limits<Extended>::denorm_min(), "0"},
        {std::numeric_limits<Extended>::infinity(), "INF"},
        {-std::numeric_limits<Extended>::infinity(), "-INF"},
        {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FormatGeneral(row.value), row.text);
    }
    DecimalMark = ',';
    EXPECT_EQ(FormatGeneral(0.3072f), "0,307200014591217");
    EXPECT_EQ(FormatGeneral(-2.5e-7L), "-2,5E-7");
    EXPECT_EQ(FormatGeneral(2500), "2500");
}

TEST_F(NumberText, FormatInt) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-5), "-5");
    EXPECT_EQ(FormatInt(2147483647), "2147483647");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST_F(NumberText, ParseFloatReads) {
    struct Row {
        std::string text;
        Extended value;
    };
    const std::vector<Row> rows = {
        {"7.5", 7.5L},      {"  7.5  ", 7.5L},     {".", 0},
        {"5.", 5},          {".5", 0.5L},          {"5E", 5},
        {"5e+", 5},         {"1E2", 100},          {"-2.5e-1", -0.25L},
        {"+3", 3},          {"0.1", 0.1L},         {"2.45", 2.45L},
        {"1E999", 1e999L},  {"1E-4999", 0},        // underflows to zero without failure
        {"0E4999", 0},      {"1E0000000002", 100}, // leading zeros keep the exponent below 500
        {kHugeFraction, 0},                        // a scale of -32,766
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 40));
        EXPECT_EQ(ParseFloat(row.text), row.value);
    }

    // Below the normal range: tiny, no failure.
    const Extended tiny = ParseFloat("1E-4940");
    EXPECT_GT(tiny, 0);
    EXPECT_LT(tiny, std::numeric_limits<Extended>::min());

    DecimalMark = ',';
    EXPECT_EQ(ParseFloat("7,5"), 7.5L);
    EXPECT_EQ(ParseFloat(","), 0);
}

// The ends of the range, where the software Extended must agree with the x87 to
// the bit: scaling in rounded steps, the largest value, gradual underflow.
TEST_F(NumberText, ParseFloatAtTheEndsOfTheRange) {
    const Extended denormMin = std::numeric_limits<Extended>::denorm_min();
    struct Row {
        const char* text;
        Extended value;
    };
    const Row rows[] = {
        // Two rounded steps (10^4096, then 10^836): an ulp above the nearest value.
        {"1E4932", 0xd.72cb2a95c7ef6cdp+16380L},
        {"1.189731495357231765E4932", std::numeric_limits<Extended>::max()},
        {"-1.189731495357231765E4932", -std::numeric_limits<Extended>::max()},
        {"1E-4931", 0xb.e5b66ecbce0b7b1p-16384L},
        // The steps land just below the smallest normal value.
        {"3.36210314311209350626E-4932", 0x7.fffffffffffffffp-16385L},
        {"1E-4940", 0x0.000000663278e62p-16385L},
        {"1E-4950", 3 * denormMin},
        {"1.9E-4951", denormMin},
        {"-1.9E-4951", -denormMin},
        {"1.8E-4951", 0}, // below half the smallest subnormal
        {"1E-4999", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseFloat(row.text), row.value);
    }
    EXPECT_EQ(FormatGeneral(ParseFloat("1E4932")), "1E4932");
    EXPECT_EQ(FormatGeneral(ParseFloat("-1E-4931")), "-1E-4931");
    EXPECT_EQ(FormatFixed(ParseFloat("1E4932"), 5, 1), "1E4932");
}

TEST_F(NumberText, ParseFloatRejects) {
    struct Row {
        char mark;
        std::string text;
    };
    const std::vector<Row> rows = {
        {'.', ""},
        {'.', "   "},
        {'.', "7.5\t"},
        {'.', "\t7.5"},
        {'.', "7,5"},
        {',', "7.5"},
        {'.', "1,234.5"},
        {'.', "1.234,5"},
        {',', "1,234.5"},
        {',', "1.234,5"},
        {'.', "1 000"},
        {'.', "1.2.3"},
        {'.', "- 5"},
        {'.', "-"},
        {'.', "E5"},
        {'.', "5x"},
        {'.', "\xC3\xA4"},  // UTF-8 "ä"
        {'.', "7\xC3\xA4"}, // "7ä"
        {'.', "0x10"},
        // A NUL inside: the message still quotes the whole text.
        {'.', std::string{'7', '\0', '5'}},
        {'.', "1E5000"},                     // the fourth exponent digit is left over
        {'.', "1E4933"},                     // overflow
        {'.', "1.1897314953572317651E4932"}, // the scaling steps go beyond the largest
        {'.', "1E4999"},
        {'.', "1E-5000"},
        {'.', kManyNines},   // the integer overflows while it
                             // is built
        {'.', kLongInteger}, // likewise
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 40));
        DecimalMark = row.mark;
        // The whole text, never shortened.
        ExpectFailure([&] { ParseFloat(row.text); }, FailureKind::Conversion,
                      FloatMessage(row.text));
    }
}

// Every text with two decimals of which the second is 5 reads as a value whose
// tenfold is exactly the half-way value: the tie of the millimetre rounding.
TEST_F(NumberText, ParseFloatGivesExactHalvesForEveryTwoDecimalFive) {
    int misses = 0;
    char text[16];
    for (std::int32_t tenths = 0; tenths <= 999999; ++tenths) {
        text[0] = '-';
        char* end = std::to_chars(text + 1, text + sizeof text, tenths / 10).ptr;
        *end++ = '.';
        *end++ = static_cast<char>('0' + tenths % 10);
        *end++ = '5';
        const Extended half = tenths + 0.5L;
        if (ParseFloat(std::string_view(text + 1, end)) * 10 != half) {
            ++misses;
        }
        if (ParseFloat(std::string_view(text, end)) * 10 != -half) {
            ++misses;
        }
    }
    EXPECT_EQ(misses, 0);
}

TEST_F(NumberText, ParseIntReads) {
    struct Row {
        std::string text;
        std::int32_t value;
    };
    const std::vector<Row> rows = {
        {"42", 42},
        {"   42", 42},
        {"+7", 7},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"$80000000", std::numeric_limits<std::int32_t>::min()},
        {"$000000000000ff", 255},
        {"  $0", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseInt(row.text), row.value);
    }
}

TEST_F(NumberText, ParseIntRejects) {
    const std::vector<std::string> texts = {
        "",
        "   ",
        "42 ",
        "\t42",
        "2147483648",
        "-2147483649",
        "99999999999999999999999",
        "1.0",
        "1,000",
        "0x10",
        // A NUL inside: the message still quotes the whole text.
        std::string{'4', '\0', '2'},
        "$",
        "-$1",
        "$-1",
        "$ 1",
        "$123456789",
        "$fg",
        "+-1",
        "-",
        "\xC3\xA4",
        kManyNines,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        ExpectFailure([&] { ParseInt(text); }, FailureKind::Conversion, IntegerMessage(text));
    }
}

TEST_F(NumberText, RoundToIntTiesToEven) {
    struct Row {
        Extended value;
        std::int32_t rounded;
    };
    const Row rows[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {-0.4L, 0},
        {24.5L, 24},
        {25.5L, 26},
        {-24.5L, -24},
        {2147483647.4L, 2147483647},
        {-2147483648.5L, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<double>(row.value));
        EXPECT_EQ(RoundToInt(row.value), row.rounded);
    }
}

TEST_F(NumberText, RoundToIntFailsOutsideInt32) {
    const Extended values[] = {
        2147483647.5L,
        -2147483649.0L,
        1e999L,
        std::numeric_limits<Extended>::infinity(),
        -std::numeric_limits<Extended>::infinity(),
        std::numeric_limits<Extended>::quiet_NaN(),
    };
    for (const Extended& value : values) {
        SCOPED_TRACE(static_cast<double>(value));
        ExpectFailure([&] { RoundToInt(value); }, FailureKind::InvalidOperation,
                      "Fehler bei Fließkommaoperation");
    }
}

} // namespace
} // namespace rasterlot
