#pragma once
// The window's event flow without a toolkit, for both front ends: the start
// sequence, which step each handler takes, the two refreshes, and a picture
// checked before it is written. The window's handlers (ui/handlers.cpp) and
// the page's bridge (web/bridge/) both drive it; each gives it its fields and
// preset marks through FrontEnd.
//
// A step lets a Failure pass on, as a handler does: the front end catches it
// where it delivered the event, so a failing step stops the handler, and what
// it stored stays.

#include "core/size_model.h"
#include "flow/picture_check.h"
#include "texts/window_texts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rasterlot {

// The seven fields of the window, in the order the page names them.
enum class Field { MmKurz, MmLang, PxKurz, PxLang, PxMio, MByte, Dpi };
inline constexpr int FieldCount = 7;

// The two groups of standard sizes, analog and digital.
enum class Group { Mm, Px };

// The standard sizes a group offers, its radio items index for index.
std::span<const Preset> PresetsOf(Group group);

// What a front end holds when it is created, before Start: each field's text
// and each group's mark (-1: none). The texts are the design's placeholders;
// Start overwrites all of them but the resolution's before anyone sees them,
// and stores the preset the analog mark stands on.
//   StartText(Field::MmKurz)  -> "EditMMKurz"
//   StartText(Field::PxLang)  -> "EditKurz"
//   StartText(Field::Dpi)     -> "300", the start resolution
//   StartMark(Group::Mm)      -> 1, "Abzug (7 x 10 cm)"
//   StartMark(Group::Px)      -> -1
constexpr std::string_view StartText(Field field) {
    constexpr std::array<std::string_view, FieldCount> texts{
        "EditMMKurz", "13.8", "13.8", "EditKurz", "EditPxMio", "EditMByte", texts::StartResolution};
    return texts[static_cast<std::size_t>(field)];
}
constexpr int StartMark(Group group) {
    return group == Group::Mm ? 1 : -1;
}

// What the flow needs of a front end. WriteField and SetGroupMark behave as the window's
// controls do, and their events come back to the flow (EventFlow::Changed,
// EventFlow::Clicked), so the refreshes nest and end on equal texts.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The field's text, UTF-8.
    virtual std::string FieldText(Field field) const = 0;
    // Equal text: nothing happens. Other text: the field shows it, and its
    // change event runs to its end through the front end's catch point before
    // this returns; a failure there is reported and this returns normally.
    virtual void WriteField(Field field, const std::string& text) = 0;
    // The group's marked item, -1 for none.
    virtual int GroupMark(Group group) const = 0;
    // Equal index: nothing happens. Other: the mark moves, and for an item
    // (not -1) the group's click event runs; its failure passes to the caller.
    virtual void SetGroupMark(Group group, int index) = 0;
    // "&Drucken" pressed: its click event through the front end's catch point.
    virtual void PressPrint() = 0;
};

class EventFlow {
public:
    EventFlow(SizeModel& model, FrontEnd& front) : model_(model), front_(front) {}

    // The start-up sequence: the analog mark the front end was created with,
    // the start resolution, a scan.
    void Start();
    // A field's change event: its text stored, its side refreshed. A typed
    // resolution waits for the next scan or print; its field keeps exactly
    // what was typed. The figures have no handler.
    void Changed(Field field);
    // A group's click event: the marked preset stored, its side refreshed.
    void Clicked(Group group);
    // "&Scannen" and "&Drucken".
    void Scan();
    void Print();
    // The picture `name`, as the front end read it: checked whole first
    // (CheckPicture, flow/picture_check.h), so that a wrong one fails before
    // anything changes; then the long side and the short one written as
    // typed, as the tab order leads, and "&Drucken".
    void OpenPicture(std::string_view name, const PictureRead& read);

    // Mark first, then the fields, then (digital side) the figures; each write
    // may run a nested refresh of the same side, which ends on equal texts.
    void RefreshMm();
    void RefreshPx();

private:
    SizeModel& model_;
    FrontEnd& front_;
};

} // namespace rasterlot
