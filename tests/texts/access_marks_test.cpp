// The access marks as both front ends read them: the window over its QString
// (UTF-16), the page's bridge over UTF-8. The same captions give the same
// shown text and key in both.

#include "texts/access_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace rasterlot::texts {
namespace {

constexpr std::size_t None = std::string::npos;

struct Case {
    const char* name;
    std::u16string caption;
    std::u16string shown;
    std::size_t keyAt; // in UTF-16 units
    std::string captionUtf8;
    std::string shownUtf8;
    std::size_t keyAtUtf8;
};

const Case Cases[] = {
    {"Scannen", u"&Scannen", u"Scannen", 0, "&Scannen", "Scannen", 0},
    {"KeyInside", u"Dr&ucken", u"Drucken", 2, "Dr&ucken", "Drucken", 2},
    {"DoubledIsOneAmpersand", u"A && B", u"A & B", None, "A && B", "A & B", None},
    {"DoubledThenMarked", u"&&&Ja&", u"&Ja&", 1, "&&&Ja&", "&Ja&", 1},
    {"FirstMarkIsTheKey", u"&A&B", u"AB", 0, "&A&B", "AB", 0},
    {"AloneAtTheEnd", u"Ende&", u"Ende&", None, "Ende&", "Ende&", None},
    {"Empty", u"", u"", None, "", "", None},
    // After two letters of two bytes each in UTF-8.
    {"KeyAfterUmlauts", u"Gr\u00f6\u00dfe &\u00c4ndern", u"Gr\u00f6\u00dfe \u00c4ndern", 6,
     "Gr\u00f6\u00dfe &\u00c4ndern", "Gr\u00f6\u00dfe \u00c4ndern", 8},
};

class ReadAccessMarksOf : public testing::TestWithParam<Case> {};

TEST_P(ReadAccessMarksOf, ShowsTheCaptionAndFindsItsKey) {
    const Case& c = GetParam();
    const auto utf16 = ReadAccessMarks(c.caption);
    EXPECT_EQ(utf16.shown, c.shown);
    EXPECT_EQ(utf16.keyAt, c.keyAt);
    const auto utf8 = ReadAccessMarks(c.captionUtf8);
    EXPECT_EQ(utf8.shown, c.shownUtf8);
    EXPECT_EQ(utf8.keyAt, c.keyAtUtf8);
}

INSTANTIATE_TEST_SUITE_P(Captions, ReadAccessMarksOf, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rasterlot::texts
