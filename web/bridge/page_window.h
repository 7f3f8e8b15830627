#pragma once
// The window's fields, preset marks and event flow without a toolkit, for the
// web page: the page shows what this holds and hands every user event to it.
//
// The browser raises no change event when a script writes a field, so the
// window's nesting (a refresh writes a field, the field's change handler stores
// the value and refreshes again) runs here, step for step as in ui/handlers.cpp:
// a write of an equal text does nothing, a write that changes the text runs the
// field's handler at once, and a failure there is reported and the writer goes
// on; setting a preset mark runs the group's click handler, and a failure there
// stops the setter too.
//
//   PageWindow page;            // the texts the window is created with
//   page.Start();               // 7.0 x 10.0 cm, 827 x 1181 px at 300 ppi
//   page.Type(Field::MmKurz, "9");
//   page.Text(Field::MmKurz)    -> "9.0"
//   page.Type(Field::Dpi, "");
//   page.TakeReports()          -> {"'' ist kein gültiger Integerwert."}

#include "core/size_model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rasterlot::web {

// The seven fields, in the order of their names in FieldName.
enum class Field { MmKurz, MmLang, PxKurz, PxLang, PxMio, MByte, Dpi };
inline constexpr int FieldCount = 7;

// The names the window gives its fields, which the page uses as element ids.
std::string_view FieldName(Field field);

enum class Group { Mm, Px };

class PageWindow {
public:
    PageWindow();

    // The start-up sequence of the window: the analog mark it is created with,
    // the start resolution, a scan. A failure skips the rest and is reported.
    void Start();

    // The user's events. Each is delivered as the window's event loop delivers
    // it: a failure stops the handler, what it stored stays, and the failure's
    // message is reported.
    void Type(Field field, std::string_view text); // the field's whole text after a keystroke
    void Choose(Group group, int index);           // a radio item chosen
    void PressScan();
    void PressPrint();
    // A picture's stored width and height, named as the user knows it: the
    // window's drop and open. Both 0: the file gave no size; both -1: the
    // file could not be read.
    void OpenPicture(std::string_view name, std::int32_t width, std::int32_t height);
    // More than one file, or none, dropped at once: refused, nothing changes.
    void RefuseDrop(const std::vector<std::string>& names);

    const std::string& Text(Field field) const;
    int Mark(Group group) const;
    const SizeModel& Model() const { return model_; }

    // The messages reported since the last call, each as its box shows it.
    std::vector<std::string> TakeReports();

private:
    template <class Handler> void Deliver(Handler handler);
    void Write(Field field, const std::string& text);
    void SetMark(Group group, int index);
    void Changed(Field field);
    void Clicked(Group group);
    void RefreshMm();
    void RefreshPx();

    SizeModel model_;
    std::array<std::string, FieldCount> texts_;
    std::array<int, 2> marks_{1, -1};
    std::vector<std::string> reports_;
};

} // namespace rasterlot::web
