/*
 * Follows one field from the user's edit through the program's rewrites to the next Backspace.
 * Edited pushes an edit, Written reads the innermost one and EditDone pops it, so the calls must
 * pair up even when change events nest. The tail last selected is remembered apart from that
 * stack, for Backspace to recognise.
 */
#include "flow/typing.h"

#include <utility>

namespace rasterlot {

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int SizeOf(std::u16string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

// The program writes digits, marks, signs and "E" only: a typed text that
// starts with anything else is never found in its rewrite.
CaretAfterRewrite CaretAfter(std::u16string_view typed, std::u16string_view now) {
    // An empty typed text matches too and puts the caret at 0.
    if (now.starts_with(typed))
        return CaretAfterRewrite::BehindTyped;
    // A typed digit is kept out, since a zero before it is no mere filler: "5" in "05" sends the
    // caret to the end.
    if (now.starts_with(u'0') && now.substr(1).starts_with(typed) && !typed.empty() &&
        !IsDigit(typed.front()))
        return CaretAfterRewrite::BehindZeroAndTyped;
    return CaretAfterRewrite::End;
}

bool BackspaceTakesTail(char16_t before) {
    return !IsDigit(before);
}

void FieldTyping::Edited(std::u16string text, int caret) {
    // After a digit was taken from "12[.0]" the edit is "1.0" with the caret at 1, not at the end;
    // the flag from Backspace still lets ".0" count as the program's.
    const bool untilEnd = nextEditKeepsTail_ || caret == SizeOf(text);
    nextEditKeepsTail_ = false;
    tailFrom_ = -1;
    edits_.push_back(Edit{std::move(text), caret, untilEnd});
}

Selection FieldTyping::Written(std::u16string_view text, bool focused) {
    const int end = SizeOf(text);
    if (!focused)
        return {0, 0};
    if (edits_.empty())
        return {end, end};
    const Edit& edit = edits_.back();
    // `caret` must lie within the text; substr throws when it starts beyond the end, but a too
    // large length is merely cut.
    const std::u16string_view typed = std::u16string_view(edit.text).substr(0, edit.caret);
    const CaretAfterRewrite place = CaretAfter(typed, text);
    if (place == CaretAfterRewrite::End)
        return {end, end};
    const int caret = SizeOf(typed) + (place == CaretAfterRewrite::BehindZeroAndTyped ? 1 : 0);
    if (edit.untilEnd)
        return SelectTail(text, caret);
    return {caret, caret};
}

std::optional<Selection> FieldTyping::EditDone(std::u16string_view text, bool focused) {
    if (edits_.empty())
        return std::nullopt;
    // Moved out before the pop, which destroys the stacked element.
    const Edit edit = std::move(edits_.back());
    edits_.pop_back();
    // Nothing rewritten: an added tail that the edit left in place stays selected.
    if (edit.untilEnd && edit.caret < SizeOf(edit.text) && text == edit.text && focused)
        return SelectTail(text, edit.caret);
    return std::nullopt;
}

std::optional<Range> FieldTyping::Backspace(std::u16string_view text, Selection selection) {
    // Written can return a new selection without clearing the old tail, so text, caret and anchor
    // must all still match. A tail from 0 has nothing before it to take.
    const bool isTail = tailFrom_ > 0 && text == tailText_ && selection.caret == tailFrom_ &&
                        selection.anchor == SizeOf(text);
    if (!isTail)
        return std::nullopt;
    const int caret = std::exchange(tailFrom_, -1);
    // For "12.[0]" the caret is 3 and the character before it a mark, which gives {2, 4}.
    if (BackspaceTakesTail(text[static_cast<std::size_t>(caret - 1)]))
        return Range{caret - 1, SizeOf(text)};
    nextEditKeepsTail_ = true;
    return Range{caret - 1, caret};
}

void FieldTyping::Left() {
    tailFrom_ = -1;
}

// Selected from the end back to `from`, so that the caret stands at `from`.
Selection FieldTyping::SelectTail(std::u16string_view text, int from) {
    const int end = SizeOf(text);
    tailFrom_ = from < end ? from : -1;
    tailText_ = text;
    return {end, from};
}

} // namespace rasterlot
