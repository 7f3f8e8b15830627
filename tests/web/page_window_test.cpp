// The page's copy of the window's event flow, natively (and so under the
// sanitizers too): the flow's table of event cases (tests/flow/event_cases.json)
// as the page delivers them, and the picture and drop messages, in the
// window's words.
#include "core/number_text.h"
#include "tests/flow/event_cases.h"
#include "web/bridge/page_window.h"

#include <gtest/gtest.h>

#include <array>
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

// The page delivers the field's whole text after each key, so a text typed
// key by key arrives as its prefixes: the added tail is selected, and each key
// replaces it.
void Deliver(PageWindow& page, const testing::EventStep& step) {
    using Kind = testing::EventStep::Kind;
    switch (step.kind) {
    case Kind::Type:
        for (std::size_t end = 1; end <= step.text.size(); ++end)
            page.Type(step.field, std::string_view(step.text).substr(0, end));
        break;
    case Kind::Paste:
        page.Type(step.field, step.text);
        break;
    case Kind::Erase:
        page.Type(step.field, "");
        break;
    case Kind::Choose:
        page.Choose(step.group, step.item);
        break;
    case Kind::Press:
        if (step.print)
            page.PressPrint();
        else
            page.PressScan();
        break;
    }
}

class EventTable : public ::testing::TestWithParam<testing::EventCase> {
protected:
    void TearDown() override { DecimalMark = '.'; }
};

TEST_P(EventTable, ShowsWhatTheTableSays) {
    const testing::EventCase& c = GetParam();
    DecimalMark = c.decimalMark;
    PageWindow page;
    page.Start();
    std::vector<std::string> reports = page.TakeReports();
    for (const testing::EventStep& step : c.steps) {
        Deliver(page, step);
        for (std::string& report : page.TakeReports())
            reports.push_back(std::move(report));
    }
    EXPECT_EQ(reports, c.reports);
    Texts shown;
    for (int i = 0; i < FieldCount; ++i)
        shown[static_cast<std::size_t>(i)] = page.Text(static_cast<Field>(i));
    EXPECT_EQ(shown, c.fields);
    EXPECT_EQ((std::array{page.Mark(Group::Mm), page.Mark(Group::Px)}), c.marks);
    const SizeModel& m = page.Model();
    EXPECT_EQ((testing::EventModel{m.MmKurz, m.MmLang, m.PxKurz, m.PxLang, m.Dpi}), c.model);
}

INSTANTIATE_TEST_SUITE_P(Flow, EventTable, ::testing::ValuesIn(testing::EventCases()),
                         [](const auto& info) { return info.param.testName; });

struct Event {
    const char* name;
    void (*run)(PageWindow&);
    Texts shown;
    int markMm, markPx;
    std::vector<std::string> reports;
};

void DropFiveFiles(PageWindow& page) {
    page.RefuseDrop({"a", "b", "c", "d", "e"});
}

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
        Event{"Picture",
              [](PageWindow& p) { p.OpenPicture("Łódź Foto.tif", 3000, 4000); },
              {"25.4", "33.9", "3000", "4000", "12", "36", "300"},
              -1,
              -1,
              {}},
        Event{"NoPicture",
              [](PageWindow& p) { p.OpenPicture("a b.txt", 0, 0); },
              kStart,
              1,
              -1,
              {"Die Datei „a b.txt“ ist kein Bild, dessen Größe Rasterlot lesen kann."}},
        Event{"UnreadableFile",
              [](PageWindow& p) { p.OpenPicture("x.png", -1, -1); },
              kStart,
              1,
              -1,
              {"Die Datei „x.png“ lässt sich nicht lesen."}},
        Event{"PictureAtZeroPpi",
              [](PageWindow& p) {
                  p.Type(Field::Dpi, "0");
                  p.OpenPicture("a.png", 4000, 3000);
              },
              {"7.0", "10.0", "827", "1181", kStart[4], kStart[5], "0"},
              1,
              -1,
              {"Das Bild „a.png“ (4000 x 3000 Pixel) lässt sich bei 0 ppi nicht umrechnen: "
               "Fließkommadivision durch Null."}},
        Event{"FiveFilesDropped",
              DropFiveFiles,
              kStart,
              1,
              -1,
              {"Rasterlot nimmt ein Bild auf einmal, hier sind es 5 Dateien: „a“, „b“, „c“ und 2 "
               "weitere."}}),
    [](const auto& info) { return std::string(info.param.name); });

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

} // namespace
} // namespace rasterlot::web
