// The page's copy of the window's event flow, natively (and so under the
// sanitizers too): the flow's table of event cases (tests/flow/event_cases.json)
// as the page delivers them, and the picture check's table
// (tests/flow/picture_cases.h) as the page meets it.
#include "core/failure.h"
#include "core/number_text.h"
#include "tests/flow/event_cases.h"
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

Texts ShownOf(const PageWindow& page) {
    Texts texts;
    for (int i = 0; i < FieldCount; ++i)
        texts[static_cast<std::size_t>(i)] = page.Text(static_cast<Field>(i));
    return texts;
}

class PageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        DecimalMark = '.';
        page.Start();
        ASSERT_TRUE(page.TakeReports().empty());
    }
    void TearDown() override { DecimalMark = '.'; }

    Texts Shown() const { return ShownOf(page); }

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
    EXPECT_EQ(ShownOf(page), c.fields);
    EXPECT_EQ((std::array{page.Mark(Group::Mm), page.Mark(Group::Px)}), c.marks);
    const SizeModel& m = page.Model();
    EXPECT_EQ((testing::EventModel{m.MmKurz, m.MmLang, m.PxKurz, m.PxLang, m.Dpi}), c.model);
}

INSTANTIATE_TEST_SUITE_P(Flow, EventTable, ::testing::ValuesIn(testing::EventCases()),
                         [](const auto& info) { return info.param.testName; });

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
    names.reserve(c.items.size());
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
