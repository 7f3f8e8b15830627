#include "flow/typing.h"

namespace rasterlot {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// The program writes digits, marks, signs and "E" only: a typed text that
// starts with anything else is never found in its rewrite.
CaretAfterRewrite CaretAfter(std::string_view typed, std::string_view now) {
    if (now.starts_with(typed))
        return CaretAfterRewrite::BehindTyped;
    if (now.starts_with('0') && now.substr(1).starts_with(typed) && !typed.empty() &&
        !IsDigit(typed.front()))
        return CaretAfterRewrite::BehindZeroAndTyped;
    return CaretAfterRewrite::End;
}

bool BackspaceTakesTail(char before) {
    return !IsDigit(before);
}

} // namespace rasterlot
