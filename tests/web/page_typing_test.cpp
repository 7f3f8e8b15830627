// The page's side of typing: the bridge counts the browser's UTF-16 positions
// and answers where the caret of the field typed in goes, by the window's
// rules (flow/typing.h, whose own tests hold the rules).
#include "core/number_text.h"
#include "web/bridge/page_window.h"
#include "web/bridge/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace rasterlot::web {
namespace {

struct Decoded {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf8Texts : public ::testing::TestWithParam<Decoded> {};

TEST_P(Utf8Texts, CountAsTheBrowserCounts) {
    EXPECT_TRUE(Utf16(GetParam().utf8) == GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Texts,
    ::testing::Values(Decoded{"Ascii", "12,5", u"12,5"}, Decoded{"Umlaut", "Fot\xc3\xb6", u"Fotö"},
                      Decoded{"Cyrillic", "\xd0\xa4\xd0\xbe", u"Фо"},
                      Decoded{"Euro", "\xe2\x82\xac", u"€"},
                      Decoded{"BeyondTheBmpIsAPair", "\xf0\x9f\x93\xb7", u"\U0001F4F7"},
                      Decoded{"CutShort", "1\xc3", u"1\ufffd"},
                      Decoded{"StrayContinuation",
                              "\x80"
                              "1",
                              u"\ufffd1"},
                      Decoded{"Overlong", "\xc0\xaf", u"\ufffd\ufffd"},
                      Decoded{"Surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
                      Decoded{"BeyondUnicode", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"}),
    [](const auto& info) { return std::string(info.param.name); });

class PageTyping : public ::testing::Test {
protected:
    void SetUp() override {
        DecimalMark = '.';
        page.Start();
        page.TakeSelection();
    }
    void TearDown() override { DecimalMark = '.'; }
    PageWindow page;
};

TEST_F(PageTyping, AnswersTheCaretOfTheFieldTypedIn) {
    page.Type(Field::MmKurz, "1", 1);
    EXPECT_EQ(page.Text(Field::MmKurz), "1.0");
    EXPECT_EQ(page.TakeSelection(), (Selection{3, 1}));
    // Backspace before the selected ".0": the digit alone, then the tail
    // selected again on the rewritten "0.0".
    EXPECT_EQ(page.Backspace(Field::MmKurz, "1.0", {3, 1}), (Range{0, 1}));
    page.Type(Field::MmKurz, ".0", 0);
    EXPECT_EQ(page.Text(Field::MmKurz), "0.0");
    EXPECT_EQ(page.TakeSelection(), (Selection{3, 0}));
    // Other events leave the caret to the browser.
    page.PressScan();
    EXPECT_EQ(page.TakeSelection(), std::nullopt);
}

// The caret counts UTF-16 code units: behind a text beyond the BMP, which
// stays as typed (no number), the caret is where the browser had it.
TEST_F(PageTyping, CountsTheCaretInCodeUnits) {
    page.Type(Field::MmKurz, "\xf0\x9f\x93\xb7", 2);
    EXPECT_EQ(page.TakeReports().size(), 1u);
    EXPECT_EQ(page.TakeSelection(), std::nullopt);
    page.Type(Field::MmKurz, "7", 1);
    EXPECT_EQ(page.TakeSelection(), (Selection{3, 1}));
    // A caret beyond the text is at its end.
    page.Type(Field::MmKurz, "8", 99);
    EXPECT_EQ(page.TakeSelection(), (Selection{3, 1}));
}

TEST_F(PageTyping, ForgetsTheTailWhenTheFocusLeaves) {
    page.Type(Field::MmLang, "12.", 3);
    ASSERT_EQ(page.TakeSelection(), (Selection{4, 3}));
    page.Leave(Field::MmLang);
    EXPECT_EQ(page.Backspace(Field::MmLang, "12.0", {4, 3}), std::nullopt);
}

} // namespace
} // namespace rasterlot::web
