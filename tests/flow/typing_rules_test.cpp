// The caret rules of typing that the window's TEdit and the page's app.mjs
// both ask: the cases each front end's typing tests reach key by key, and the
// edges between them, in one table.
#include "flow/typing.h"

#include <gtest/gtest.h>

#include <string>

namespace rasterlot {
namespace {

struct Rewrite {
    const char* name;
    const char* typed; // what stood before the caret when the user typed
    const char* now;   // what the program wrote
    CaretAfterRewrite place;
};

class Rewrites : public ::testing::TestWithParam<Rewrite> {};

TEST_P(Rewrites, PutTheCaret) {
    EXPECT_EQ(CaretAfter(GetParam().typed, GetParam().now), GetParam().place);
}

using enum CaretAfterRewrite;

INSTANTIATE_TEST_SUITE_P(
    Table, Rewrites,
    ::testing::Values(Rewrite{"DigitGainsTail", "1", "1.0", BehindTyped},
                      Rewrite{"CommaDigitGainsTail", "1", "1,0", BehindTyped},
                      Rewrite{"NothingRewritten", "12.5", "12.5", BehindTyped},
                      Rewrite{"EmptyTyped", "", "0.0", BehindTyped},
                      Rewrite{"PointGainsZero", ".", "0.0", BehindZeroAndTyped},
                      Rewrite{"CommaGainsZero", ",", "0,0", BehindZeroAndTyped},
                      Rewrite{"PointAndDigitGainZero", ".5", "0.5", BehindZeroAndTyped},
                      Rewrite{"MarkNotBehindTheZero", "-", "0.0", End},
                      // A typed digit is no mark: "5" over "05" is a changed text.
                      Rewrite{"DigitAfterZeroIsChanged", "5", "05", End},
                      Rewrite{"Rounded", "12345.6", "12346.0", End},
                      Rewrite{"ExponentForm", "999999", "1E5", End},
                      Rewrite{"TextBeforeTheTypedChanged", "7", "17.0", End}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackspaceBeforeAddedTail, TakesTheTailAlongWithAMarkOnly) {
    for (const char mark : {'.', ',', '-', 'E', ' '})
        EXPECT_TRUE(BackspaceTakesTail(mark)) << mark;
    for (const char digit : {'0', '5', '9'})
        EXPECT_FALSE(BackspaceTakesTail(digit)) << digit;
}

} // namespace
} // namespace rasterlot
