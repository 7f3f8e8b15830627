// The picture check on its own: the shared table of pictures and drops
// (picture_cases.h), which the window's and the page's tests run too, here
// straight against the flow.
#include "core/failure.h"
#include "flow/picture_check.h"
#include "tests/flow/picture_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rasterlot {
namespace {

using testing::DropCase;
using testing::kDropCases;
using testing::kPictureCases;
using testing::PictureCase;

// The failure `action` throws, or "" for none.
template <class Action> std::string MessageOf(Action action) {
    try {
        action();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::Picture);
        return failure.message();
    }
    return {};
}

class Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, GiveTheirSidesOrOneMessage) {
    const PictureCase& c = GetParam();
    SizeModel model;
    model.SetDpiFromText(c.dpi);
    PictureSides sides;
    EXPECT_EQ(MessageOf([&] { sides = CheckPicture(c.fileName, c.read, model); }), c.message);
    EXPECT_EQ(sides, *c.message ? PictureSides{} : c.sides);
}

INSTANTIATE_TEST_SUITE_P(Table, Pictures, ::testing::ValuesIn(kPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Drops : public ::testing::TestWithParam<DropCase> {};

TEST_P(Drops, TakeOneFileOrSayWhyNot) {
    EXPECT_EQ(MessageOf([] { CheckDrop(GetParam().items); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, Drops, ::testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder's worth: the count in full, three names, the rest counted.
TEST(Drops, OfAThousandFilesNameThree) {
    std::vector<DroppedItem> items;
    for (int i = 1; i <= 1000; ++i)
        items.push_back({std::to_string(i) + ".png"});
    EXPECT_EQ(MessageOf([&] { CheckDrop(items); }),
              "Rasterlot nimmt ein Bild auf einmal, hier sind es 1000 Dateien: „1.png“, „2.png“, "
              "„3.png“ und 997 weitere");
}

} // namespace
} // namespace rasterlot
