#include "web/bridge/page_window.h"

#include "core/failure.h"
#include "texts/window_texts.h"

#include <utility>

namespace rasterlot::web {

std::string_view FieldName(Field field) {
    static constexpr std::array<std::string_view, FieldCount> names{
        "EditMMKurz", "EditMMLang", "EditPxKurz", "EditPxLang",
        "EditPxMio",  "EditMByte",  "EditDpi"};
    return names[static_cast<std::size_t>(field)];
}

// The placeholders are the window's too; the start overwrites all but the
// resolution's before anyone sees them.
PageWindow::PageWindow()
    : texts_{"EditMMKurz",          "13.8", "13.8", "EditKurz", "EditPxMio", "EditMByte",
             texts::StartResolution} {}

template <class Handler> void PageWindow::Deliver(Handler handler) {
    try {
        handler();
    } catch (const Failure& failure) {
        reports_.push_back(WithFullStop(failure.message()));
    }
}

void PageWindow::Start() {
    Deliver([this] { flow_.Start(); });
}

void PageWindow::Type(Field field, std::string_view text) {
    WriteField(field, std::string(text));
}

void PageWindow::Choose(Group group, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= PresetsOf(group).size())
        return;
    Deliver([this, group, index] { SetGroupMark(group, index); });
}

void PageWindow::PressScan() {
    Deliver([this] { flow_.Scan(); });
}

void PageWindow::PressPrint() {
    Deliver([this] { flow_.Print(); });
}

bool PageWindow::Drop(const std::vector<std::string>& names) {
    bool taken = false;
    Deliver([&] {
        std::vector<DroppedItem> items;
        items.reserve(names.size());
        for (const std::string& name : names)
            items.push_back({name});
        CheckDrop(items);
        taken = true;
    });
    return taken;
}

void PageWindow::OpenPicture(std::string_view name, const PictureRead& read) {
    Deliver([&] { flow_.OpenPicture(name, read); });
}

const std::string& PageWindow::Text(Field field) const {
    return texts_[static_cast<std::size_t>(field)];
}

int PageWindow::Mark(Group group) const {
    return marks_[static_cast<std::size_t>(group)];
}

std::vector<std::string> PageWindow::TakeReports() {
    return std::exchange(reports_, {});
}

void PageWindow::WriteField(Field field, const std::string& text) {
    std::string& current = texts_[static_cast<std::size_t>(field)];
    if (current == text)
        return;
    current = text;
    Deliver([this, field] { flow_.Changed(field); });
}

// A failure of the click event passes on to the setter.
void PageWindow::SetGroupMark(Group group, int index) {
    int& mark = marks_[static_cast<std::size_t>(group)];
    if (mark == index)
        return;
    mark = index;
    if (index >= 0)
        flow_.Clicked(group);
}

} // namespace rasterlot::web
