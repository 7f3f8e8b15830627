#pragma once
// The caret rules of typing into a field that the program rewrites at once,
// decided here for both front ends (the window's TEdit, the page's app.mjs):
// each measures texts in its own units and asks only where the caret goes.
//
// A user types "1"; the program rewrites it as "1.0". The caret stays behind
// what the user typed and, when the typing went on at the end, what the
// program added behind it is selected, so the next key goes on with the
// number: the next "2" replaces the selected ".0".

#include <string_view>

namespace rasterlot {

// Where the caret goes in the field being typed in after the program wrote
// `now` over what the user had typed before the caret, `typed` (both UTF-8).
// The numbers are what the page reads (rl_caret_after).
enum class CaretAfterRewrite {
    End = 0,                // the typed text itself changed (rounding, an exponent form)
    BehindTyped = 1,        // "1" -> "1[.0]"
    BehindZeroAndTyped = 2, // a leading zero before a typed mark is passed over: "." -> "0.[0]"
};
//   CaretAfter("1", "1.0")    -> BehindTyped
//   CaretAfter(".", "0.0")    -> BehindZeroAndTyped     CaretAfter("5", "05") -> End
//   CaretAfter("1E9", "1E9")  -> BehindTyped            CaretAfter("12345.6", "12346.0") -> End
CaretAfterRewrite CaretAfter(std::string_view typed, std::string_view now);

// Backspace in front of a selected tail that the program added: it takes the
// character before the caret, `before`, as if nothing were selected. A mark
// (anything but a digit) goes together with the tail behind it, so "7.[0]"
// becomes "7" and never "70"; a digit goes alone and the tail stays.
bool BackspaceTakesTail(char before);

} // namespace rasterlot
