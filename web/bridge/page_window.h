#pragma once
// The window's fields and preset marks without a toolkit, for the web page:
// the page shows what this holds and hands every user event to it, and the
// window's own event flow (flow/event_flow.h) runs on it, as on the window.
//
// The browser raises no change event when a script writes a field, so this
// gives the flow the window's controls' behaviour: a write of an equal text
// does nothing, a write that changes the text runs the field's change event at
// once, and a failure there is reported and the writer goes on; setting a
// preset mark runs the group's click event, and a failure there stops the
// setter too.
//
//   PageWindow page;            // the texts the window is created with
//   page.Start();               // 7.0 x 10.0 cm, 827 x 1181 px at 300 ppi
//   page.Type(Field::MmKurz, "9");
//   page.Text(Field::MmKurz)    -> "9.0"
//   page.Type(Field::Dpi, "");
//   page.TakeReports()          -> {"'' ist kein gültiger Integerwert."}

#include "core/size_model.h"
#include "flow/event_flow.h"
#include "flow/typing.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rasterlot::web {

// The names the window gives its fields, which the page uses as element ids.
std::string_view FieldName(Field field);

class PageWindow final : private FrontEnd {
public:
    PageWindow();
    // The flow holds on to this page and its model.
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    // The start-up sequence of the window: the analog mark it is created with,
    // the start resolution, a scan. A failure skips the rest and is reported.
    void Start();

    // The user's events. Each is delivered as the window's event loop delivers
    // it: a failure stops the handler, what it stored stays, and the failure's
    // message is reported.
    // The user's edit of a field: its whole text after a keystroke, a paste or
    // a deletion, and where its caret then stands (in UTF-16 code units, as the
    // browser counts; npos: at the end). The field has the focus.
    void Type(Field field, std::string_view text, std::size_t caret = std::string_view::npos);
    // A plain Backspace in the focused `field` showing `text` with `selection`:
    // the characters to erase in place of the browser's own Backspace, which
    // the page then reports as an edit (Type); nothing: the browser's own.
    std::optional<Range> Backspace(Field field, std::string_view text, Selection selection);
    // The focus left the field.
    void Leave(Field field);
    void Choose(Group group, int index); // a radio item chosen
    void PressScan();
    void PressPrint() override;
    // The files dropped or chosen at once, by their names: whether the flow
    // takes them (CheckDrop, flow/picture_check.h), the one file to open
    // then; a refused drop is reported, and nothing changes.
    bool Drop(const std::vector<std::string>& names);
    // The picture `name` as the page's reader found it: the window's open.
    void OpenPicture(std::string_view name, const PictureRead& read);

    const std::string& Text(Field field) const;
    int Mark(Group group) const;
    const SizeModel& Model() const { return model_; }

    // The messages reported since the last call, each as its box shows it.
    std::vector<std::string> TakeReports();
    // Where the caret and the selection of the field typed in go after the
    // last edit; nothing: where the browser put them.
    std::optional<Selection> TakeSelection();

private:
    // Where the page's events are caught, as DeliverEvent is the window's.
    template <class Handler> void Deliver(Handler handler);
    std::string FieldText(Field field) const override { return Text(field); }
    void WriteField(Field field, const std::string& text) override;
    int GroupMark(Group group) const override { return Mark(group); }
    void SetGroupMark(Group group, int index) override;

    SizeModel model_;
    std::array<std::string, FieldCount> texts_;
    std::array<int, 2> marks_;
    std::vector<std::string> reports_;
    std::array<FieldTyping, FieldCount> typing_{};
    std::optional<Field> typedInto_; // while the change event of the user's edit runs
    std::optional<Selection> selection_;
    EventFlow flow_{model_, *this};
};

} // namespace rasterlot::web
