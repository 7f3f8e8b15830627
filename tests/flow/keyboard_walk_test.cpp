// The keyboard walk that the window's TForm and the page both ask: the
// header's examples, the window's own tree (its controls that take the focus,
// as TForm describes them) in every state of its marks, and the edges of the
// rule on small trees. The front ends' tests drive the same cases with real
// keys (tests/ui/window_keyboard_test.cpp, tests/web/layout.test.mjs,
// tests/web/page_more.test.mjs).
#include "flow/keyboard_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace rasterlot {
namespace {

using enum WalkKind;
using enum ArrowKey;

// --- the header's tree ------------------------------------------------------

const std::vector<WalkNode> HeaderTree{
    {-1, 0, Container}, {0, 0, Container},  {1, 0, RadioItem, true}, {1, 1, RadioItem},
    {0, 1, Field},      {-1, 1, Container}, {5, 0, Container},       {6, 0, RadioItem},
    {6, 1, RadioItem},  {-1, 2, Button},
};

TEST(HeaderExamples, HoldAsWritten) {
    EXPECT_EQ(WalkOrder(HeaderTree), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(WalkOrder(std::vector<WalkNode>{{-1, 1, Button}, {-1, 0, Container}, {1, 0, Field}}),
              (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(IsTabStop({0, 0, RadioItem, true}));
    EXPECT_FALSE(IsTabStop({0, 1, RadioItem, false}));
    EXPECT_FALSE(IsTabStop({-1, 0, Container}));
    EXPECT_EQ(NextTabStop(HeaderTree, 2, true), 4);
    EXPECT_EQ(NextTabStop(HeaderTree, 4, true), 9);
    EXPECT_EQ(NextTabStop(HeaderTree, 9, true), 2);
    EXPECT_EQ(NextTabStop(HeaderTree, 2, false), 9);
    EXPECT_EQ(NextTabStop(HeaderTree, 7, true), 9);
    EXPECT_EQ(NextTabStop(HeaderTree, -1, true), 2);
    EXPECT_EQ(NextTabStop(HeaderTree, -1, false), 9);
    EXPECT_EQ(MoveByArrow(HeaderTree, 2, Down), (ArrowMove{3, true}));
    EXPECT_EQ(MoveByArrow(HeaderTree, 2, Up), (ArrowMove{3, true}));
    EXPECT_EQ(MoveByArrow(HeaderTree, 7, Down), (ArrowMove{8, false}));
    EXPECT_EQ(MoveByArrow(HeaderTree, 9, Right), (ArrowMove{0, false}));
    EXPECT_EQ(MoveByArrow(HeaderTree, 9, Left), (ArrowMove{5, false}));
    EXPECT_EQ(MoveByArrow(HeaderTree, 4, Right), (ArrowMove{-1, false}));
    EXPECT_EQ(MoveByArrow(HeaderTree, -1, Down), (ArrowMove{-1, false}));
}

// --- the window -------------------------------------------------------------

// The window's controls that take the focus, in the order the window creates
// them, with their parents and tab orders; the seven items of each list are
// named by the list and their index ("Mm1", "Px3").
struct Control {
    std::string name;
    std::string parent; // empty: the window
    int tabOrder;
    WalkKind kind;
};

std::vector<Control> WindowControls() {
    std::vector<Control> controls{{"BoxMM", "", 0, Container},
                                  {"RadioGroupMm", "BoxMM", 0, Container}};
    for (int i = 0; i < 7; ++i)
        controls.push_back({"Mm" + std::to_string(i), "RadioGroupMm", i, RadioItem});
    const std::vector<Control> rest{
        {"Panel1", "BoxMM", 1, Container},          {"EditMMLang", "Panel1", 0, Field},
        {"EditMMKurz", "Panel1", 1, Field},         {"BoxPixel", "", 1, Container},
        {"RadioGroupPx", "BoxPixel", 0, Container},
    };
    controls.insert(controls.end(), rest.begin(), rest.end());
    for (int i = 0; i < 7; ++i)
        controls.push_back({"Px" + std::to_string(i), "RadioGroupPx", i, RadioItem});
    const std::vector<Control> last{
        {"Panel2", "BoxPixel", 1, Container},       {"EditPxMio", "Panel2", 0, Field},
        {"EditMByte", "Panel2", 1, Field},          {"Panel3", "BoxPixel", 2, Container},
        {"EditPxLang", "Panel3", 0, Field},         {"EditPxKurz", "Panel3", 1, Field},
        {"BoxAufloesung", "", 2, Container},        {"EditDpi", "BoxAufloesung", 0, Field},
        {"ButtonCMPx", "BoxAufloesung", 1, Button}, {"ButtonPxCm", "BoxAufloesung", 2, Button},
        {"BitBtn1", "BoxAufloesung", 3, Button},    {"BitBtn_iNet", "", 3, Button},
    };
    controls.insert(controls.end(), last.begin(), last.end());
    return controls;
}

// The window's tree with the given marks of the analog and digital list (-1: none).
class Window {
public:
    Window(int markMm, int markPx) : controls_(WindowControls()) {
        for (const Control& control : controls_) {
            const bool marked = control.name == "Mm" + std::to_string(markMm) ||
                                control.name == "Px" + std::to_string(markPx);
            tree_.push_back({control.parent.empty() ? -1 : Index(control.parent), control.tabOrder,
                             control.kind, marked});
        }
    }
    const std::vector<WalkNode>& Tree() const { return tree_; }
    int Index(const std::string& name) const {
        const auto at = std::find_if(controls_.begin(), controls_.end(),
                                     [&](const Control& c) { return c.name == name; });
        return at == controls_.end() ? -1 : static_cast<int>(at - controls_.begin());
    }
    std::string Name(int index) const {
        return index < 0 ? "none" : controls_[static_cast<std::size_t>(index)].name;
    }

private:
    std::vector<Control> controls_;
    std::vector<WalkNode> tree_;
};

struct Cycle {
    const char* name; // the marks' state
    int markMm, markPx;
    std::vector<std::string> stops; // the Tab cycle from the first stop on
};

class TabCycles : public ::testing::TestWithParam<Cycle> {};

// Tab from each stop to the next, Shift+Tab back, wrapping at both ends; and
// into the window from outside it at the first or the last stop.
TEST_P(TabCycles, RunThroughTheStopsBothWays) {
    const Cycle& c = GetParam();
    const Window window(c.markMm, c.markPx);
    const std::size_t count = c.stops.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int from = window.Index(c.stops[i]);
        EXPECT_EQ(window.Name(NextTabStop(window.Tree(), from, true)), c.stops[(i + 1) % count])
            << "Tab from " << c.stops[i];
        EXPECT_EQ(window.Name(NextTabStop(window.Tree(), from, false)),
                  c.stops[(i + count - 1) % count])
            << "Shift+Tab from " << c.stops[i];
    }
    EXPECT_EQ(window.Name(NextTabStop(window.Tree(), -1, true)), c.stops.front());
    EXPECT_EQ(window.Name(NextTabStop(window.Tree(), -1, false)), c.stops.back());
}

INSTANTIATE_TEST_SUITE_P(
    Window, TabCycles,
    ::testing::Values(
        Cycle{"AtTheStart",
              1,
              -1,
              {"Mm1", "EditMMLang", "EditMMKurz", "EditPxMio", "EditMByte", "EditPxLang",
               "EditPxKurz", "EditDpi", "ButtonCMPx", "ButtonPxCm", "BitBtn1", "BitBtn_iNet"}},
        // Between the centimetres and the figures.
        Cycle{"ADigitalSizeMarked",
              1,
              3,
              {"Mm1", "EditMMLang", "EditMMKurz", "Px3", "EditPxMio", "EditMByte", "EditPxLang",
               "EditPxKurz", "EditDpi", "ButtonCMPx", "ButtonPxCm", "BitBtn1", "BitBtn_iNet"}},
        Cycle{"NoAnalogSizeMarked",
              -1,
              -1,
              {"EditMMLang", "EditMMKurz", "EditPxMio", "EditMByte", "EditPxLang", "EditPxKurz",
               "EditDpi", "ButtonCMPx", "ButtonPxCm", "BitBtn1", "BitBtn_iNet"}},
        Cycle{"TheLastItemsMarked",
              6,
              6,
              {"Mm6", "EditMMLang", "EditMMKurz", "Px6", "EditPxMio", "EditMByte", "EditPxLang",
               "EditPxKurz", "EditDpi", "ButtonCMPx", "ButtonPxCm", "BitBtn1", "BitBtn_iNet"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Leave {
    const char* name;
    const char* from; // no tab stop
    const char* forward;
    const char* backward;
};

class TabFromNoStop : public ::testing::TestWithParam<Leave> {};

// The focus on an item or a box that an arrow key put it on: Tab goes on in
// the walk from there.
TEST_P(TabFromNoStop, GoesOnInTheWalk) {
    const Window window(1, -1);
    const int from = window.Index(GetParam().from);
    EXPECT_EQ(window.Name(NextTabStop(window.Tree(), from, true)), GetParam().forward);
    EXPECT_EQ(window.Name(NextTabStop(window.Tree(), from, false)), GetParam().backward);
}

INSTANTIATE_TEST_SUITE_P(Window, TabFromNoStop,
                         ::testing::Values(Leave{"UnmarkedItem", "Mm3", "EditMMLang", "Mm1"},
                                           Leave{"ItemBeforeTheMark", "Mm0", "Mm1", "BitBtn_iNet"},
                                           Leave{"ItemOfAListWithoutMark", "Px2", "EditPxMio",
                                                 "EditMMKurz"},
                                           Leave{"GroupBox", "BoxPixel", "EditPxMio", "EditMMKurz"},
                                           Leave{"FirstGroupBox", "BoxMM", "Mm1", "BitBtn_iNet"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Arrow {
    const char* name;
    int markMm, markPx;
    const char* from;
    ArrowKey key;
    const char* to; // "none": the key is not the walk's
    bool marks;
};

class ArrowKeys : public ::testing::TestWithParam<Arrow> {};

TEST_P(ArrowKeys, MoveAmongSiblings) {
    const Arrow& a = GetParam();
    const Window window(a.markMm, a.markPx);
    const ArrowMove move = MoveByArrow(window.Tree(), window.Index(a.from), a.key);
    EXPECT_EQ(window.Name(move.focus), a.to);
    EXPECT_EQ(move.marks, a.marks);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ArrowKeys,
    ::testing::Values(
        // From the marked item onto another: marked, as the platform's radio buttons.
        Arrow{"DownFromTheMarkedItemMarksTheNext", 1, -1, "Mm1", Down, "Mm2", true},
        Arrow{"RightFromTheMarkedItemMarksTheNext", 1, -1, "Mm1", Right, "Mm2", true},
        Arrow{"UpFromTheMarkedItemMarksThePrevious", 1, -1, "Mm1", Up, "Mm0", true},
        Arrow{"LeftFromTheMarkedItemMarksThePrevious", 1, -1, "Mm1", Left, "Mm0", true},
        Arrow{"DownFromTheLastMarkedItemWraps", 1, 6, "Px6", Down, "Px0", true},
        Arrow{"UpFromTheFirstMarkedItemWraps", 0, -1, "Mm0", Up, "Mm6", true},
        // From an unmarked item: the focus alone.
        Arrow{"DownFromAnUnmarkedItemOnlyMoves", 1, -1, "Mm3", Down, "Mm4", false},
        Arrow{"DownOntoTheMarkedItemOnlyMoves", 1, -1, "Mm0", Down, "Mm1", false},
        Arrow{"UpInAListWithoutMarkOnlyMoves", 1, -1, "Px0", Up, "Px6", false},
        Arrow{"AnotherListsMarkDoesNotCount", 1, -1, "Px1", Down, "Px2", false},
        // Other controls, among their siblings.
        Arrow{"LeftFromAButtonToTheFieldBesideIt", 1, -1, "ButtonCMPx", Left, "EditDpi", false},
        Arrow{"DownFromTheLastButtonWrapsToTheField", 1, -1, "BitBtn1", Down, "EditDpi", false},
        Arrow{"RightFromTheLinkOntoTheFirstBox", 1, -1, "BitBtn_iNet", Right, "BoxMM", false},
        Arrow{"LeftFromTheLinkOntoTheLastBox", 1, -1, "BitBtn_iNet", Left, "BoxAufloesung", false},
        Arrow{"DownFromABoxToTheNext", 1, -1, "BoxMM", Down, "BoxPixel", false},
        Arrow{"UpFromAPanelOntoTheList", 1, -1, "Panel1", Up, "RadioGroupMm", false},
        Arrow{"DownFromAListToItsPanel", 1, 2, "RadioGroupPx", Down, "Panel2", false},
        // In a field the caret moves; with nothing focused nothing does.
        Arrow{"RightInAFieldIsTheCaret", 1, -1, "EditDpi", Right, "none", false},
        Arrow{"UpInAFieldIsTheCaret", 1, -1, "EditMMKurz", Up, "none", false},
        Arrow{"NothingFocused", 1, -1, "nothing", Down, "none", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- small trees: the edges -------------------------------------------------

TEST(SmallTrees, WithoutTabStopsTabGoesNowhere) {
    EXPECT_EQ(NextTabStop(std::vector<WalkNode>{}, -1, true), -1);
    const std::vector<WalkNode> none{{-1, 0, Container}, {0, 0, RadioItem}, {0, 1, RadioItem}};
    EXPECT_EQ(NextTabStop(none, -1, true), -1);
    EXPECT_EQ(NextTabStop(none, 1, false), -1);
}

TEST(SmallTrees, TheOnlyStopIsItsOwnNext) {
    const std::vector<WalkNode> one{{-1, 0, Container}, {0, 0, Field}};
    EXPECT_EQ(NextTabStop(one, 1, true), 1);
    EXPECT_EQ(NextTabStop(one, 1, false), 1);
}

TEST(SmallTrees, EqualTabOrdersKeepTheTreesOrder) {
    const std::vector<WalkNode> tied{{-1, 0, Button}, {-1, 0, Field}, {-1, -1, Button}};
    EXPECT_EQ(WalkOrder(tied), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(NextTabStop(tied, 0, true), 1);
    EXPECT_EQ(MoveByArrow(tied, 0, Right), (ArrowMove{1, false}));
    EXPECT_EQ(MoveByArrow(tied, 0, Left), (ArrowMove{2, false}));
}

TEST(SmallTrees, AMarkedItemAloneStaysAndMarksNothing) {
    const std::vector<WalkNode> alone{{-1, 0, Container}, {0, 0, RadioItem, true}};
    EXPECT_EQ(MoveByArrow(alone, 1, Down), (ArrowMove{1, false}));
}

TEST(SmallTrees, FromTheMarkedItemOntoAnotherKindOnlyMoves) {
    const std::vector<WalkNode> mixed{{-1, 0, RadioItem, true}, {-1, 1, Button}};
    EXPECT_EQ(MoveByArrow(mixed, 0, Down), (ArrowMove{1, false}));
}

// A parent that stands behind its child, or outside the tree, is none: the
// child is outside the walk, and nothing walks in a circle.
TEST(SmallTrees, NodesWithoutAParentBeforeThemAreOutsideTheWalk) {
    const std::vector<WalkNode> broken{
        {1, 0, Field}, {0, 0, Field}, {7, 0, Button}, {-1, 0, Button}};
    EXPECT_EQ(WalkOrder(broken), (std::vector<int>{3}));
    EXPECT_EQ(NextTabStop(broken, 0, true), 3);
    EXPECT_EQ(MoveByArrow(broken, 0, Down), (ArrowMove{}));
    EXPECT_EQ(MoveByArrow(broken, 2, Down), (ArrowMove{}));
    EXPECT_EQ(MoveByArrow(broken, 7, Down), (ArrowMove{}));
}

} // namespace
} // namespace rasterlot
