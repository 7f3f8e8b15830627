/*
 * Decides where Tab and the arrow keys move the focus, working only on node indexes. The tree is a
 * flat array in which a parent comes before its children, and each call derives the order from it
 * anew, so no state is kept between calls. Tab runs through the whole depth-first walk until a tab
 * stop turns up, while an arrow key circles among the children of one parent.
 */
#include "flow/keyboard_walk.h"

#include <algorithm>
#include <cstddef>

namespace rasterlot {

namespace {

bool InTree(WalkTree tree, int node) {
    return node >= 0 && static_cast<std::size_t>(node) < tree.size();
}

const WalkNode& At(WalkTree tree, int node) {
    return tree[static_cast<std::size_t>(node)];
}

// The children of `parent` (-1: the window's) in their tab order. A node
// stands behind its parent, so that no tree walks in a circle.
std::vector<int> ChildrenOf(WalkTree tree, int parent) {
    std::vector<int> children;
    for (int i = parent + 1; i < static_cast<int>(tree.size()); ++i)
        if (At(tree, i).parent == parent)
            children.push_back(i);
    // Stable, so that siblings with equal tabOrder keep the ascending index order in which the
    // loop gathered them.
    std::stable_sort(children.begin(), children.end(),
                     [tree](int a, int b) { return At(tree, a).tabOrder < At(tree, b).tabOrder; });
    return children;
}

// Each node goes in before its own children. The recursion ends because ChildrenOf returns only
// indexes above `parent`.
void AppendWalk(WalkTree tree, int parent, std::vector<int>& walk) {
    for (const int child : ChildrenOf(tree, parent)) {
        walk.push_back(child);
        AppendWalk(tree, child, walk);
    }
}

// The index `step` places on from `index` in a cycle of `count`.
int Wrapped(int index, int step, int count) {
    // In C++ the remainder of a negative number is not positive, hence the second addition: index
    // 0, step -1, count 3 gives -1, then 2. `count` must not be 0.
    return ((index + step) % count + count) % count;
}

} // namespace

std::vector<int> WalkOrder(WalkTree tree) {
    std::vector<int> walk;
    AppendWalk(tree, -1, walk);
    return walk;
}

bool IsTabStop(const WalkNode& node) {
    switch (node.kind) {
    case WalkKind::Field:
    case WalkKind::Button:
        return true;
    case WalkKind::RadioItem:
        return node.marked;
    case WalkKind::Container:
        break;
    }
    return false;
}

int NextTabStop(WalkTree tree, int from, bool forward) {
    const std::vector<int> walk = WalkOrder(tree);
    const int count = static_cast<int>(walk.size());
    const auto at = std::find(walk.begin(), walk.end(), from);
    // A start outside the walk is set just beyond one end, so that the first step lands on node 0
    // of the walk going forward, or on its last one going back.
    const int position = at != walk.end() ? static_cast<int>(at - walk.begin())
                         : forward        ? -1
                                          : count;
    // The last of the `count` steps comes back to the start, so a sole tab stop returns itself. An
    // empty walk skips the loop and with it the division by zero.
    for (int step = 1; step <= count; ++step) {
        const int node =
            walk[static_cast<std::size_t>(Wrapped(position, forward ? step : -step, count))];
        if (IsTabStop(At(tree, node)))
            return node;
    }
    return -1;
}

ArrowMove MoveByArrow(WalkTree tree, int from, ArrowKey key) {
    if (!InTree(tree, from) || At(tree, from).kind == WalkKind::Field)
        return {};
    const std::vector<int> siblings = ChildrenOf(tree, At(tree, from).parent);
    const int count = static_cast<int>(siblings.size());
    const int index =
        static_cast<int>(std::find(siblings.begin(), siblings.end(), from) - siblings.begin());
    if (index == count) // outside the walk: its parent stands behind it
        return {};
    const bool forward = key == ArrowKey::Right || key == ArrowKey::Down;
    const int to = siblings[static_cast<std::size_t>(Wrapped(index, forward ? 1 : -1, count))];
    const WalkNode& source = At(tree, from);
    // An only child wraps onto itself, which marks nothing anew.
    const bool marks = to != from && source.kind == WalkKind::RadioItem && source.marked &&
                       At(tree, to).kind == WalkKind::RadioItem;
    return {to, marks};
}

} // namespace rasterlot
