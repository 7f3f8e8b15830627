// The web page's copy of the window's event flow, natively (and so under the
// sanitizers too): the nesting of refreshes, what a failure leaves, and the
// picture check's table (tests/flow/picture_cases.h) as the page meets it.
#include "core/failure.h"
#include "core/number_text.h"
#include "tests/flow/picture_cases.h"
#include "web/bridge/page_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace rasterlot::web {
namespace {

using Texts = std::array<std::string, FieldCount>;

class PageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        DecimalMark = '.';
        page.Start();
        ASSERT_TRUE(page.TakeReports().empty());
    }
    void TearDown() override { DecimalMark = '.'; }

    Texts Shown() const {
        Texts texts;
        for (int i = 0; i < FieldCount; ++i)
            texts[static_cast<std::size_t>(i)] = page.Text(static_cast<Field>(i));
        return texts;
    }

    PageWindow page;
};

const Texts kStart{"7.0", "10.0", "827", "1181", "0.976687014102936", "2.93006104230881", "300"};

TEST_F(PageWindowTest, StartsWithTheWindowsValues) {
    EXPECT_EQ(Shown(), kStart);
    EXPECT_EQ(page.Mark(Group::Mm), 1);
    EXPECT_EQ(page.Mark(Group::Px), -1);
}

struct Event {
    const char* name;
    void (*run)(PageWindow&);
    Texts shown;
    int markMm, markPx;
    std::vector<std::string> reports;
};

class Events : public PageWindowTest, public ::testing::WithParamInterface<Event> {};

TEST_P(Events, ShowWhatTheWindowShows) {
    GetParam().run(page);
    EXPECT_EQ(page.TakeReports(), GetParam().reports);
    EXPECT_EQ(Shown(), GetParam().shown);
    EXPECT_EQ(page.Mark(Group::Mm), GetParam().markMm);
    EXPECT_EQ(page.Mark(Group::Px), GetParam().markPx);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Events,
    ::testing::Values(
        // "9" over the short side: stored, rewritten as 9.0, the mark taken off.
        Event{"NineTyped",
              [](PageWindow& p) { p.Type(Field::MmKurz, "9"); },
              {"9.0", "10.0", "827", "1181", kStart[4], kStart[5], "300"},
              -1,
              -1,
              {}},
        // The slide's size typed: the refresh marks it, and its click stores the same.
        Event{"SlideTyped",
              [](PageWindow& p) {
                  p.Type(Field::MmKurz, "2.4");
                  p.Type(Field::MmLang, "3.6");
              },
              {"2.4", "3.6", "827", "1181", kStart[4], kStart[5], "300"},
              0,
              -1,
              {}},
        Event{"VgaChosen",
              [](PageWindow& p) { p.Choose(Group::Px, 0); },
              {"7.0", "10.0", "480", "640", "0.307200014591217", "0.921600043773651", "300"},
              1,
              0,
              {}},
        // Above 10000 cm five digits stay: the rewrite stores the rounded value.
        Event{"TenThousandCentimetres",
              [](PageWindow& p) { p.Type(Field::MmKurz, "12345.6"); },
              {"12346.0", "10.0", "827", "1181", kStart[4], kStart[5], "300"},
              -1,
              -1,
              {}},
        Event{"PrintAtZeroPpi",
              [](PageWindow& p) {
                  p.Type(Field::Dpi, "0");
                  p.PressPrint();
              },
              {"7.0", "10.0", "827", "1181", kStart[4], kStart[5], "0"},
              1,
              -1,
              {"Fließkommadivision durch Null."}},
        Event{"NoNumberInAPixelField",
              [](PageWindow& p) { p.Type(Field::PxLang, "12a"); },
              {"7.0", "10.0", "827", "12a", kStart[4], kStart[5], "300"},
              1,
              -1,
              {"'12a' ist kein gültiger Integerwert."}},
        // The short side's pixels leave the integer range: it fails first, and
        // nothing after it is stored.
        Event{"ScanOutOfRange",
              [](PageWindow& p) {
                  p.Type(Field::Dpi, "2147483647");
                  p.PressScan();
              },
              {"7.0", "10.0", "827", "1181", kStart[4], kStart[5], "2147483647"},
              1,
              -1,
              {"Fehler bei Fließkommaoperation."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageWindowTest, CommaMarkReadsAndWritesTheComma) {
    DecimalMark = ',';
    page.Type(Field::MmKurz, "12,5");
    EXPECT_EQ(page.Text(Field::MmKurz), "12,5");
    EXPECT_EQ(page.Model().MmKurz, 125);
    page.Type(Field::MmLang, "7.5");
    EXPECT_EQ(page.TakeReports(),
              std::vector<std::string>{"'7.5' ist kein gültiger Fließkommawert."});
    EXPECT_EQ(page.Model().MmLang, 100);
}

// Every item of each list can be chosen, however long the list; one past its
// end is no item and changes nothing.
TEST_F(PageWindowTest, EveryPresetOfTheListsCanBeChosen) {
    const std::pair<Group, std::span<const Preset>> groups[] = {{Group::Mm, MmPresets},
                                                                {Group::Px, PxPresets}};
    for (const auto& [group, presets] : groups) {
        for (std::size_t i = 0; i < presets.size(); ++i) {
            SCOPED_TRACE(presets[i].text);
            page.Choose(group, static_cast<int>(i));
            EXPECT_EQ(page.Mark(group), static_cast<int>(i));
            const SizeModel& model = page.Model();
            const auto sides = group == Group::Mm ? std::pair{model.MmKurz, model.MmLang}
                                                  : std::pair{model.PxKurz, model.PxLang};
            EXPECT_EQ(sides, std::pair(presets[i].kurz, presets[i].lang));
        }
        const Texts before = Shown();
        page.Choose(group, static_cast<int>(presets.size()));
        EXPECT_EQ(page.Mark(group), static_cast<int>(presets.size()) - 1);
        EXPECT_EQ(Shown(), before);
    }
    EXPECT_TRUE(page.TakeReports().empty());
}

// ---- Pictures and drops: the shared table, where the page can meet it ------

using testing::DropCase;
using testing::PictureCase;

Texts ShownOf(const PageWindow& page) {
    Texts texts;
    for (int i = 0; i < FieldCount; ++i)
        texts[static_cast<std::size_t>(i)] = page.Text(static_cast<Field>(i));
    return texts;
}

std::vector<std::string> ReportsOf(const char* message) {
    if (!*message)
        return {};
    return {WithFullStop(message)};
}

// The page's reader reads a file or fails: its files are never missing,
// folders or pipes.
std::vector<PictureCase> PagePictureCases() {
    std::vector<PictureCase> cases;
    std::copy_if(std::begin(testing::kPictureCases), std::end(testing::kPictureCases),
                 std::back_inserter(cases), [](const PictureCase& c) {
                     return c.read.file == PictureFile::Read ||
                            c.read.file == PictureFile::Unreadable;
                 });
    return cases;
}

// The page's files are all on this computer.
std::vector<DropCase> PageDropCases() {
    std::vector<DropCase> cases;
    std::copy_if(
        std::begin(testing::kDropCases), std::end(testing::kDropCases), std::back_inserter(cases),
        [](const DropCase& c) { return std::ranges::all_of(c.items, &DroppedItem::isFile); });
    return cases;
}

class Pictures : public PageWindowTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(Pictures, OpenAsTypingTheirSidesAndPrintingOrChangeNothing) {
    const PictureCase& c = GetParam();
    page.Type(Field::Dpi, c.dpi);
    const Texts before = Shown();
    const std::array<int, 2> marksBefore{page.Mark(Group::Mm), page.Mark(Group::Px)};

    page.OpenPicture(c.fileName, c.read);

    EXPECT_EQ(page.TakeReports(), ReportsOf(c.message));
    if (*c.message) {
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ((std::array{page.Mark(Group::Mm), page.Mark(Group::Px)}), marksBefore);
        return;
    }
    EXPECT_EQ(page.Text(Field::PxLang), FormatInt(c.sides.lang));
    EXPECT_EQ(page.Text(Field::PxKurz), FormatInt(c.sides.kurz));
    EXPECT_EQ(page.Text(Field::MmLang), c.cmLang);
    EXPECT_EQ(page.Text(Field::MmKurz), c.cmKurz);
    // Exactly what typing the two sides and pressing "&Drucken" shows.
    PageWindow typed;
    typed.Start();
    typed.Type(Field::Dpi, c.dpi);
    typed.Type(Field::PxLang, FormatInt(c.sides.lang));
    typed.Type(Field::PxKurz, FormatInt(c.sides.kurz));
    typed.PressPrint();
    EXPECT_EQ(Shown(), ShownOf(typed));
    EXPECT_EQ(page.Mark(Group::Mm), typed.Mark(Group::Mm));
    EXPECT_EQ(page.Mark(Group::Px), typed.Mark(Group::Px));
}

INSTANTIATE_TEST_SUITE_P(Table, Pictures, ::testing::ValuesIn(PagePictureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class Drops : public PageWindowTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, TakeOneFileOrSayWhyNotAndChangeNothing) {
    const DropCase& c = GetParam();
    std::vector<std::string> names;
    for (const DroppedItem& item : c.items)
        names.push_back(item.name);
    EXPECT_EQ(page.Drop(names), !*c.message);
    EXPECT_EQ(page.TakeReports(), ReportsOf(c.message));
    EXPECT_EQ(Shown(), kStart);
}

INSTANTIATE_TEST_SUITE_P(Table, Drops, ::testing::ValuesIn(PageDropCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rasterlot::web
