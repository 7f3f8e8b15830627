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

#include <array>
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
    void Type(Field field, std::string_view text); // the field's whole text after a keystroke
    void Choose(Group group, int index);           // a radio item chosen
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

private:
    // Where the page's events are caught, as DeliverEvent is the window's.
    template <class Handler> void Deliver(Handler handler);
    std::string FieldText(Field field) const override { return Text(field); }
    void WriteField(Field field, const std::string& text) override;
    int GroupMark(Group group) const override { return Mark(group); }
    void SetGroupMark(Group group, int index) override;

    SizeModel model_;
    std::array<std::string, FieldCount> texts_;
    std::array<int, 2> marks_{1, -1};
    std::vector<std::string> reports_;
    EventFlow flow_{model_, *this};
};

} // namespace rasterlot::web
