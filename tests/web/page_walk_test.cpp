// The page's controls read as the keyboard walk's tree, from the text the
// page writes (web/bridge/page_walk.h): the header's examples and the texts
// that give no tree.
#include "web/bridge/page_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rasterlot {

// Shown by its fields when a comparison fails.
void PrintTo(const WalkNode& node, std::ostream* out) {
    *out << "{" << node.parent << ", " << node.tabOrder << ", " << static_cast<int>(node.kind)
         << ", " << node.marked << "}";
}

namespace web {
namespace {

using enum WalkKind;

TEST(ReadWalkTree, ReadsFourNumbersANode) {
    EXPECT_EQ(
        ReadWalkTree("-1 0 0 0  0 0 3 1  0 1 3 0"),
        (std::vector<WalkNode>{{-1, 0, Container}, {0, 0, RadioItem, true}, {0, 1, RadioItem}}));
    EXPECT_EQ(ReadWalkTree(" -1 4 1 0 -1 5 2 0 "),
              (std::vector<WalkNode>{{-1, 4, Field}, {-1, 5, Button}}));
    EXPECT_EQ(ReadWalkTree(""), std::vector<WalkNode>{});
}

TEST(ReadWalkTree, GivesNoTreeForAnyOtherText) {
    for (const char* text : {"-1 0 0", "-1 0 0 0 1", "-1 0 7 0", "-1 0 -1 0", "-1 0 0 x",
                             "-1,0,0,0", "-1 0 0 0.5", "99999999999 0 0 0"})
        EXPECT_EQ(ReadWalkTree(text), std::vector<WalkNode>{}) << text;
}

} // namespace
} // namespace web
} // namespace rasterlot
