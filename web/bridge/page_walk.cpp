/*
 * Reads the text in two passes, first into a flat list of numbers, then into nodes of four. One
 * bad number or kind discards the whole tree, so callers never get part of one.
 */
#include "web/bridge/page_walk.h"

#include <charconv>

namespace rasterlot::web {

std::vector<WalkNode> ReadWalkTree(std::string_view text) {
    std::vector<int> numbers;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (true) {
        while (at != end && *at == ' ')
            ++at;
        if (at == end)
            break;
        int number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        // A number must end at a blank or the end: "12x" fails here, as does one too large for
        // int.
        if (error != std::errc() || (next != end && *next != ' '))
            return {};
        numbers.push_back(number);
        at = next;
    }
    if (numbers.size() % 4 != 0)
        return {};
    std::vector<WalkNode> tree;
    for (std::size_t i = 0; i < numbers.size(); i += 4) {
        const int kind = numbers[i + 2];
        // The range is checked before the cast below, so no node carries a kind outside the enum.
        if (kind < static_cast<int>(WalkKind::Container) ||
            kind > static_cast<int>(WalkKind::RadioItem))
            return {};
        tree.push_back(
            {numbers[i], numbers[i + 1], static_cast<WalkKind>(kind), numbers[i + 3] == 1});
    }
    return tree;
}

} // namespace rasterlot::web
