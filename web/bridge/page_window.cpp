#include "web/bridge/page_window.h"

#include "web/bridge/utf16.h"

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

PageWindow::PageWindow() : marks_{StartMark(Group::Mm), StartMark(Group::Px)} {
    for (int i = 0; i < FieldCount; ++i)
        texts_[static_cast<std::size_t>(i)] = StartText(static_cast<Field>(i));
}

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

// As the window's field: the change event runs for a changed text only, the
// typing rules for every edit.
void PageWindow::Type(Field field, std::string_view text, std::size_t caret) {
    const std::size_t index = static_cast<std::size_t>(field);
    std::u16string typed = Utf16(text);
    const int at = static_cast<int>(std::min(caret, typed.size()));
    const std::optional<Field> outer = std::exchange(typedInto_, field);
    selection_.reset();
    typing_[index].Edited(std::move(typed), at);
    if (texts_[index] != text) {
        texts_[index] = text;
        Deliver([this, field] { flow_.Changed(field); });
    }
    if (const auto selection = typing_[index].EditDone(Utf16(texts_[index]), true))
        selection_ = selection;
    typedInto_ = outer;
}

std::optional<Range> PageWindow::Backspace(Field field, std::string_view text,
                                           Selection selection) {
    return typing_[static_cast<std::size_t>(field)].Backspace(Utf16(text), selection);
}

void PageWindow::Leave(Field field) {
    typing_[static_cast<std::size_t>(field)].Left();
}

std::optional<Selection> PageWindow::TakeSelection() {
    return std::exchange(selection_, std::nullopt);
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
    // Only the field typed in has the focus and its caret set here; the
    // browser shows any other from its start once the focus has left it.
    if (typedInto_ == field)
        selection_ = typing_[static_cast<std::size_t>(field)].Written(Utf16(text), true);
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
