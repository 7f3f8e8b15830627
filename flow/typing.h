#pragma once
// Typing into a field that the program rewrites at once, decided here for
// both front ends: the window's TEdit and the page (through its bridge). Each
// front end reads the keys and shows the text, caret and selection; this
// decides where the caret and the selection go, and what Backspace takes.
//
// A user types "1"; the program rewrites it as "1.0". The caret stays behind
// what the user typed and, when the typing went on at the end, what the
// program added behind it is selected, so the next key goes on with the
// number: the next "2" replaces the selected ".0". Written "1[.0]": the text
// "1.0", the caret at 1 and ".0" selected behind it.
//
// Texts are UTF-16 and positions count its code units, as in Qt's QString
// and the browser's strings.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rasterlot {

// Where the caret goes in the field being typed in after the program wrote
// `now` over what the user had typed before the caret, `typed`.
enum class CaretAfterRewrite {
    End,                // the typed text itself changed (rounding, an exponent form)
    BehindTyped,        // "1" -> "1[.0]"
    BehindZeroAndTyped, // a leading zero before a typed mark is passed over: "." -> "0.[0]"
};
//   CaretAfter(u"1", u"1.0")    -> BehindTyped
//   CaretAfter(u".", u"0.0")    -> BehindZeroAndTyped     CaretAfter(u"5", u"05") -> End
//   CaretAfter(u"1E9", u"1E9")  -> BehindTyped            CaretAfter(u"12345.6", u"12346.0") -> End
CaretAfterRewrite CaretAfter(std::u16string_view typed, std::u16string_view now);

// Backspace in front of a selected tail that the program added: it takes the
// character before the caret, `before`, as if nothing were selected. A mark
// (anything but a digit) goes together with the tail behind it, so "7.[0]"
// becomes "7" and never "70"; a digit goes alone and the tail stays.
bool BackspaceTakesTail(char16_t before);

// A field's selection: from `anchor` to `caret`, where the caret stands. Equal:
// nothing is selected.
struct Selection {
    int anchor = 0;
    int caret = 0;
    bool operator==(const Selection&) const = default;
};

// The characters from `from` to `to` (not included).
struct Range {
    int from = 0;
    int to = 0;
    bool operator==(const Range&) const = default;
};

// One field's typing, from the user's edit through the program's rewrites to
// the next key. The front end tells it each step as it happens:
//
//   FieldTyping typing;                  // the field shows "[7.0]", the user types 1
//   typing.Edited(u"1", 1);              // the text after the edit, the caret
//   // the field's change event runs; the program writes "1.0":
//   typing.Written(u"1.0", true)         -> {3, 1}: "1[.0]"
//   typing.EditDone(u"1.0", true)        -> nothing more to do
//   // the user presses Backspace:
//   typing.Backspace(u"1.0", {3, 1})     -> Range{0, 1}: the digit goes alone
//   // the front end erases it as its own Backspace would, which is an edit:
//   typing.Edited(u".0", 0);             // the program writes "0.0":
//   typing.Written(u"0.0", true)         -> {3, 0}: "[0.0]"
//
// Change events nest: an edit's change event can write the field again before
// it ends; each Written counts for the innermost edit.
class FieldTyping {
public:
    // The user changed the text (a key, a paste, a deletion): `text` is the
    // field's text after it and `caret` where its caret stands. Call it before
    // the field's change event runs; EditDone after.
    void Edited(std::u16string text, int caret);

    // The program wrote `text` into the field; `focused`: the field has the
    // focus. Where the caret and the selection go:
    // - a field without the focus shows its text from the start: {0, 0};
    // - in the field being typed in (between Edited and EditDone), the caret
    //   goes behind what the user typed and, when everything behind the caret
    //   was the program's, the rest is selected (CaretAfter):
    //     typed "1" at the end, written "1.0"        -> {3, 1}   "1[.0]"
    //     typed "3" at the start of "312.0", written "312.0": not called (no change)
    //     typed "12.06" at the end, written "12.1"   -> {4, 4}   "12.1|"
    // - any other focused field: the caret at the end, {size, size}.
    Selection Written(std::u16string_view text, bool focused);

    // The change event of the edit is over; `text` is the field's text now.
    // Where nothing was rewritten and the edit left a tail of the program's
    // behind the caret, that tail is selected again (a Delete over "12[.0]"
    // leaves "12", written back as "12.0" -> "12[.0]"; typed "5" into "12.[0]"
    // over the selected "0" leaves "12.5", unchanged, no tail -> nothing).
    // Otherwise nothing: the selection stays as the edit or the writes left it.
    std::optional<Selection> EditDone(std::u16string_view text, bool focused);

    // A plain Backspace (no Ctrl, Alt or Meta) in the field showing `text`
    // with `selection`. When the selection is the tail the program added and
    // something stands before it, the characters that Backspace takes instead
    // of the selection (BackspaceTakesTail); the front end erases them as its
    // own Backspace would (an edit, which it reports with Edited). Otherwise
    // nothing: the toolkit's own Backspace.
    //   "12.[0]" -> Range{2, 4}: the mark with its decimals, "12"
    //   "12[.0]" -> Range{1, 2}: the digit alone, "1.0", and the tail stays
    //               selected after the rewrite: "1[.0]"
    //   "[0.0]"  -> nothing: the whole text is selected, Backspace clears it
    std::optional<Range> Backspace(std::u16string_view text, Selection selection);

    // The field lost the focus: the selection it had is no tail any more.
    void Left();

private:
    struct Edit {
        std::u16string text; // after the user's edit
        int caret = 0;
        bool untilEnd = false; // everything behind the caret was the program's
    };

    Selection SelectTail(std::u16string_view text, int from);

    std::vector<Edit> edits_; // the edits whose change events run, innermost last
    // The tail the program added, selected from `tailFrom_` to the end of
    // `tailText_`; -1: none.
    int tailFrom_ = -1;
    std::u16string tailText_;
    bool nextEditKeepsTail_ = false;
};

} // namespace rasterlot
