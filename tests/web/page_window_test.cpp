// The web page's copy of the window's event flow, natively (and so under the
// sanitizers too): the nesting of refreshes, what a failure leaves, and the
// picture and drop messages, in the window's words.
#include "core/number_text.h"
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
              {"Fehler bei Fließkommaoperation."}},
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

} // namespace
} // namespace rasterlot::web
