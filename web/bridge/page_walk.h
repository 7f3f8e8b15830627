#pragma once
// The page's controls as the keyboard walk (flow/keyboard_walk.h) takes them,
// from the text the page writes: four whole numbers a node, parted by blanks,
// in the page's order: the parent's index (-1: the page), the tab order, the
// kind (WalkKind's number) and the mark (1: a marked radio item, else 0).
//
//   ReadWalkTree("-1 0 0 0  0 0 3 1  0 1 3 0")
//       -> {{-1, 0, Container}, {0, 0, RadioItem, true}, {0, 1, RadioItem}}
//          (a preset list with its first item marked)
//   ReadWalkTree("")           -> {}
//   ReadWalkTree("-1 0 0")     -> {}   (not four numbers a node)
//   ReadWalkTree("-1 0 7 0")   -> {}   (no kind of the walk)

#include "flow/keyboard_walk.h"

#include <string_view>
#include <vector>

namespace rasterlot::web {

std::vector<WalkNode> ReadWalkTree(std::string_view text);

} // namespace rasterlot::web
