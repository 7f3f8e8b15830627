#pragma once
// The keyboard walk of a window: where Tab, Shift+Tab and the arrow keys take
// the focus, decided here for both front ends (the window's TForm, the page
// through its bridge). Each front end describes its controls as a tree of
// nodes and moves its own focus where the walk says.
//
// The window below is the examples' tree (the indexes in brackets); its
// labels and picture never take the focus and are left out:
//
//   [0] box, order 0             [5] box, order 1           [9] button, order 2
//       [1] list, order 0            [6] list, order 0
//           [2] item 0, marked           [7] item 0
//           [3] item 1                   [8] item 1
//       [4] field, order 1
//
// The walk is 0 1 2 3 4 5 6 7 8 9; its tab stops are 2, 4 and 9: the marked
// item of the first list, the field and the button. The second list has no
// marked item and is passed over.

#include <span>
#include <vector>

namespace rasterlot {

// How a control takes part in the walk. The numbers are what the page gives
// (rl_tab_stops, rl_arrow).
enum class WalkKind {
    Container = 0, // a group box, a radio group as such, a panel: walked through, never a tab stop
    Field = 1,     // an edit field, a tab stop; the arrow keys move its caret
    Button = 2,    // a tab stop
    RadioItem = 3, // a tab stop while it is marked
};

struct WalkNode {
    int parent = -1;   // the index of the parent node in the tree; -1: the window itself
    int tabOrder = -1; // the place among its siblings; equal places keep the tree's order
    WalkKind kind = WalkKind::Container;
    bool marked = false; // a radio item's mark
    bool operator==(const WalkNode&) const = default;
};

// The window's controls that can take the focus, each with its parent before
// it; a control that cannot take the focus now (hidden, disabled) is left out
// with its children.
using WalkTree = std::span<const WalkNode>;

// The walk: depth first, the window's children in their tab order, each node
// directly followed by its own children in their tab order.
//   WalkOrder(tree above) -> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}
//   WalkOrder({{-1, 1, Button}, {-1, 0, Container}, {1, 0, Field}}) -> {1, 2, 0}
std::vector<int> WalkOrder(WalkTree tree);

// Whether Tab stops at the node: fields and buttons always, a radio item
// while it is marked, a container never.
//   IsTabStop({0, 0, RadioItem, true})  -> true
//   IsTabStop({0, 1, RadioItem, false}) -> false
//   IsTabStop({-1, 0, Container})        -> false
bool IsTabStop(const WalkNode& node);

// Where Tab (forward) or Shift+Tab takes the focus from the node `from`: the
// next (previous) tab stop in the walk, wrapping around at the ends. From
// anywhere outside the tree (-1), the first (last) tab stop. -1 where the
// tree has no tab stop.
//   NextTabStop(tree above, 2, true)  -> 4      NextTabStop(tree above, 4, true)  -> 9
//   NextTabStop(tree above, 9, true)  -> 2      NextTabStop(tree above, 2, false) -> 9
//   NextTabStop(tree above, 7, true)  -> 9      (from an unmarked item, on in the walk)
//   NextTabStop(tree above, -1, true) -> 2      NextTabStop(tree above, -1, false) -> 9
int NextTabStop(WalkTree tree, int from, bool forward);

// The numbers are what the page gives (rl_arrow).
enum class ArrowKey { Left = 0, Up = 1, Right = 2, Down = 3 };

// What an arrow key does: the node that takes the focus, -1 where the key is
// not the walk's (in a field it moves the caret); and whether that node is
// marked, as the platform's radio buttons do it: an arrow from the marked
// item of a list onto another item of it marks that item, and the list's
// click follows. From an unmarked item, or any other control, an arrow
// only moves the focus.
struct ArrowMove {
    int focus = -1;
    bool marks = false;
    bool operator==(const ArrowMove&) const = default;
};

// Outside fields, Right and Down take the focus to the next, Left and Up to
// the previous of the nodes that share the parent of `from`, in the walk,
// wrapping around within that parent. Tab stops do not count here: the focus
// lands on unmarked items and on containers too.
//   MoveByArrow(tree above, 2, Down)  -> {3, marks}   (from the marked item)
//   MoveByArrow(tree above, 2, Up)    -> {3, marks}   (wrapping within the list)
//   MoveByArrow(tree above, 7, Down)  -> {8}          (from an unmarked item)
//   MoveByArrow(tree above, 9, Right) -> {0}          MoveByArrow(tree above, 9, Left) -> {5}
//   MoveByArrow(tree above, 4, Right) -> {-1}         (the field's caret)
//   MoveByArrow(tree above, -1, Down) -> {-1}         (nothing focused)
ArrowMove MoveByArrow(WalkTree tree, int from, ArrowKey key);

} // namespace rasterlot
