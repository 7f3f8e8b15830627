// Typing into a field the program rewrites, as both front ends ask it
// (flow/typing.h): each rule's table, from the cases the window's and the
// page's caret walks (tests/flow/caret_walks.json) reach key by key, and the
// edges between them.
#include "flow/typing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace rasterlot {

void PrintTo(const Selection& selection, std::ostream* out) {
    *out << '{' << selection.anchor << ", " << selection.caret << '}';
}
void PrintTo(const Range& range, std::ostream* out) {
    *out << '[' << range.from << ", " << range.to << ')';
}

namespace {

struct Rewrite {
    const char* name;
    const char16_t* typed; // what stood before the caret when the user typed
    const char16_t* now;   // what the program wrote
    CaretAfterRewrite place;
};

class Rewrites : public ::testing::TestWithParam<Rewrite> {};

TEST_P(Rewrites, PutTheCaret) {
    EXPECT_EQ(CaretAfter(GetParam().typed, GetParam().now), GetParam().place);
}

using enum CaretAfterRewrite;

INSTANTIATE_TEST_SUITE_P(
    Table, Rewrites,
    ::testing::Values(Rewrite{"DigitGainsTail", u"1", u"1.0", BehindTyped},
                      Rewrite{"CommaDigitGainsTail", u"1", u"1,0", BehindTyped},
                      Rewrite{"NothingRewritten", u"12.5", u"12.5", BehindTyped},
                      Rewrite{"EmptyTyped", u"", u"0.0", BehindTyped},
                      Rewrite{"PointGainsZero", u".", u"0.0", BehindZeroAndTyped},
                      Rewrite{"CommaGainsZero", u",", u"0,0", BehindZeroAndTyped},
                      Rewrite{"PointAndDigitGainZero", u".5", u"0.5", BehindZeroAndTyped},
                      Rewrite{"MarkNotBehindTheZero", u"-", u"0.0", End},
                      // A typed digit is no mark: "5" over "05" is a changed text.
                      Rewrite{"DigitAfterZeroIsChanged", u"5", u"05", End},
                      Rewrite{"Rounded", u"12345.6", u"12346.0", End},
                      Rewrite{"ExponentForm", u"999999", u"1E5", End},
                      Rewrite{"TextBeforeTheTypedChanged", u"7", u"17.0", End},
                      Rewrite{"BeyondLatin1Typed", u"Фото", u"Фото", BehindTyped}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackspaceBeforeAddedTail, TakesTheTailAlongWithAMarkOnly) {
    for (const char16_t mark : {u'.', u',', u'-', u'E', u' ', u'Ф'})
        EXPECT_TRUE(BackspaceTakesTail(mark)) << static_cast<int>(mark);
    for (const char16_t digit : {u'0', u'5', u'9'})
        EXPECT_FALSE(BackspaceTakesTail(digit)) << static_cast<int>(digit);
}

// Written: one edit, then the program's write; where the caret and the
// selection go.
struct Write {
    const char* name;
    const char16_t* edited; // the text after the user's edit
    int caret;              // where the edit left the caret
    const char16_t* written;
    bool focused;
    Selection shown;
};

class Writes : public ::testing::TestWithParam<Write> {};

TEST_P(Writes, PlaceTheCaret) {
    FieldTyping typing;
    typing.Edited(GetParam().edited, GetParam().caret);
    EXPECT_EQ(typing.Written(GetParam().written, GetParam().focused), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Writes,
    ::testing::Values(Write{"TypedAtTheEndSelectsTheTail", u"1", 1, u"1.0", true, {3, 1}},
                      Write{"TypedMarkPassesTheZero", u".", 1, u"0.0", true, {3, 2}},
                      Write{"TypedInTheMiddleLeavesACaret", u"152.0", 2, u"152.0", true, {2, 2}},
                      Write{"RoundedGoesToTheEnd", u"12.06", 5, u"12.1", true, {4, 4}},
                      Write{"EverythingTypedNoTail", u"12.5", 4, u"12.5", true, {4, 4}},
                      Write{"WithoutTheFocusFromTheStart", u"1", 1, u"1.0", false, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldTypingWithoutAnEdit, PutsAFocusedFieldsCaretAtTheEnd) {
    FieldTyping typing;
    EXPECT_EQ(typing.Written(u"827", true), (Selection{3, 3}));
    EXPECT_EQ(typing.Written(u"827", false), (Selection{0, 0}));
    // Once an edit's change event is over, its caret rules are too.
    typing.Edited(u"1", 1);
    EXPECT_EQ(typing.EditDone(u"1", true), std::nullopt);
    EXPECT_EQ(typing.Written(u"1.0", true), (Selection{3, 3}));
}

// EditDone: an edit that nothing rewrote.
struct Unwritten {
    const char* name;
    bool keepsTail; // the edit is the digit a Backspace took before a tail
    const char16_t* edited;
    int caret;
    bool focused;
    std::optional<Selection> shown;
};

class Unwrittens : public ::testing::TestWithParam<Unwritten> {};

TEST_P(Unwrittens, SelectTheTailTheEditLeftOrNothing) {
    FieldTyping typing;
    if (GetParam().keepsTail) {
        typing.Edited(u"12", 2);
        ASSERT_EQ(typing.Written(u"12.0", true), (Selection{4, 2}));
        typing.EditDone(u"12.0", true);
        ASSERT_EQ(typing.Backspace(u"12.0", {4, 2}), (Range{1, 2}));
    }
    typing.Edited(GetParam().edited, GetParam().caret);
    EXPECT_EQ(typing.EditDone(GetParam().edited, GetParam().focused), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Unwrittens,
    ::testing::Values(Unwritten{"TailOfTheDigitTaken", true, u"1.0", 1, true, Selection{3, 1}},
                      Unwritten{"TailOfTheDigitTakenWithoutFocus", true, u"1.0", 1, false,
                                std::nullopt},
                      Unwritten{"CaretAtTheEnd", false, u"12.5", 4, true, std::nullopt},
                      Unwritten{"CaretInTheMiddle", false, u"312.0", 1, true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Backspace: the field's text and selection, after "12" typed and written as
// "12[.0]" (or "12.5" and "12.[0]" after a Backspace).
struct Back {
    const char* name;
    const char16_t* typed; // at the end, over the whole text
    const char16_t* written;
    const char16_t* shows; // the text when Backspace comes
    Selection selection;   // and its selection
    std::optional<Range> takes;
};

class Backspaces : public ::testing::TestWithParam<Back> {};

TEST_P(Backspaces, TakeWhatStandsBeforeTheTail) {
    FieldTyping typing;
    typing.Edited(GetParam().typed, static_cast<int>(std::u16string(GetParam().typed).size()));
    typing.Written(GetParam().written, true);
    typing.EditDone(GetParam().written, true);
    EXPECT_EQ(typing.Backspace(GetParam().shows, GetParam().selection), GetParam().takes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Backspaces,
    ::testing::Values(
        Back{"DigitBeforeTheTailGoesAlone", u"12", u"12.0", u"12.0", {4, 2}, Range{1, 2}},
        Back{"MarkGoesWithItsDecimals", u"12.", u"12.0", u"12.0", {4, 3}, Range{2, 4}},
        Back{"CommaGoesWithItsDecimals", u"7,", u"7,0", u"7,0", {3, 2}, Range{1, 3}},
        Back{"TailFromTheStartIsTheWholeText", u"", u"0.0", u"0.0", {3, 0}, std::nullopt},
        Back{"SelectionMovedOff", u"12", u"12.0", u"12.0", {2, 2}, std::nullopt},
        Back{"SelectionTurnedRound", u"12", u"12.0", u"12.0", {2, 4}, std::nullopt},
        Back{"TextChangedSince", u"12", u"12.0", u"13.0", {4, 2}, std::nullopt},
        Back{"NoTailWritten", u"12.5", u"12.5", u"12.5", {4, 4}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldTypingBackspace, TakesATailOnceAndNotAfterTheFocusLeft) {
    FieldTyping typing;
    typing.Edited(u"12.", 3);
    typing.Written(u"12.0", true);
    typing.EditDone(u"12.0", true);
    FieldTyping left = typing;
    EXPECT_EQ(typing.Backspace(u"12.0", {4, 3}), (Range{2, 4}));
    EXPECT_EQ(typing.Backspace(u"12.0", {4, 3}), std::nullopt);
    left.Left();
    EXPECT_EQ(left.Backspace(u"12.0", {4, 3}), std::nullopt);
}

// A write inside a change event that runs inside another's: the inner edit's
// rule holds until its event is over, then the outer's again.
TEST(FieldTypingNested, EachWriteCountsForTheInnermostEdit) {
    FieldTyping typing;
    typing.Edited(u"1", 1);
    typing.Edited(u"45", 1); // the caret inside
    EXPECT_EQ(typing.Written(u"45.0", true), (Selection{1, 1}));
    EXPECT_EQ(typing.EditDone(u"45.0", true), std::nullopt);
    EXPECT_EQ(typing.Written(u"1.0", true), (Selection{3, 1}));
    EXPECT_EQ(typing.EditDone(u"1.0", true), std::nullopt);
}

} // namespace
} // namespace rasterlot
