#include "web/bridge/page_window.h"

#include "core/failure.h"
#include "texts/window_texts.h"

#include <algorithm>
#include <utility>

namespace rasterlot::web {

std::string_view FieldName(Field field) {
    static constexpr std::array<std::string_view, FieldCount> names{
        "EditMMKurz", "EditMMLang", "EditPxKurz", "EditPxLang",
        "EditPxMio",  "EditMByte",  "EditDpi"};
    return names[static_cast<std::size_t>(field)];
}

namespace {

// The text with its first `mark` replaced, as QString::arg fills the window's.
std::string Filled(std::string text, std::string_view value, std::string_view mark = "%1") {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace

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
    Deliver([this] {
        Clicked(Group::Mm); // the mark the window is created with
        Changed(Field::Dpi);
        model_.Scan();
        RefreshPx();
    });
}

void PageWindow::Type(Field field, std::string_view text) {
    if (texts_[static_cast<std::size_t>(field)] == text)
        return;
    texts_[static_cast<std::size_t>(field)] = std::string(text);
    Deliver([this, field] { Changed(field); });
}

void PageWindow::Choose(Group group, int index) {
    const std::size_t count = group == Group::Mm ? MmPresets.size() : PxPresets.size();
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        return;
    Deliver([this, group, index] { SetMark(group, index); });
}

void PageWindow::PressScan() {
    Deliver([this] {
        model_.Scan();
        RefreshPx();
    });
}

void PageWindow::PressPrint() {
    Deliver([this] {
        model_.Print();
        RefreshMm();
    });
}

void PageWindow::OpenPicture(std::string_view name, std::int32_t width, std::int32_t height) {
    Deliver([&] {
        const std::string quoted =
            std::string(texts::QuoteOpen) + std::string(name) + texts::QuoteClose;
        if (width == -1 && height == -1)
            throw Failure(FailureKind::Picture, Filled(texts::PictureUnreadable, quoted));
        if (width <= 0 || height <= 0)
            throw Failure(FailureKind::Picture, Filled(texts::PictureUnknown, quoted));
        const std::string lang = FormatInt(std::max(width, height));
        const std::string kurz = FormatInt(std::min(width, height));
        // The whole way on a copy first, as the window does: nothing changes
        // unless all of it succeeds.
        try {
            SizeModel trial = model_;
            trial.SetPxFromText(Side::Lang, lang);
            trial.SetPxFromText(Side::Kurz, kurz);
            trial.Print();
        } catch (const Failure& failure) {
            throw Failure(FailureKind::Picture,
                          texts::PictureUnconvertible(quoted, lang, kurz, FormatInt(model_.Dpi),
                                                      failure.message()));
        }
        Write(Field::PxLang, lang);
        Write(Field::PxKurz, kurz);
        model_.Print();
        RefreshMm();
    });
}

void PageWindow::RefuseDrop(const std::vector<std::string>& names) {
    Deliver([&] {
        if (names.empty())
            throw Failure(FailureKind::Picture, texts::DropNone);
        // Three names tell which drop it was, as in the window.
        constexpr std::size_t kNamed = 3;
        std::string list;
        for (std::size_t i = 0; i < std::min(names.size(), kNamed); ++i) {
            if (i > 0)
                list += ", ";
            list += std::string(texts::QuoteOpen) + names[i] + texts::QuoteClose;
        }
        if (names.size() > kNamed)
            list += Filled(texts::DropMore, std::to_string(names.size() - kNamed));
        std::string message = Filled(texts::DropMany, std::to_string(names.size()));
        throw Failure(FailureKind::Picture, Filled(message, list, "%2"));
    });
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

void PageWindow::Write(Field field, const std::string& text) {
    std::string& current = texts_[static_cast<std::size_t>(field)];
    if (current == text)
        return;
    current = text;
    Deliver([this, field] { Changed(field); });
}

// A failure of the click handler passes on to the setter.
void PageWindow::SetMark(Group group, int index) {
    int& mark = marks_[static_cast<std::size_t>(group)];
    if (mark == index)
        return;
    mark = index;
    if (index >= 0)
        Clicked(group);
}

void PageWindow::Changed(Field field) {
    const std::string& text = Text(field);
    switch (field) {
    case Field::MmKurz:
        model_.SetMmFromText(Side::Kurz, text);
        RefreshMm();
        break;
    case Field::MmLang:
        model_.SetMmFromText(Side::Lang, text);
        RefreshMm();
        break;
    case Field::PxKurz:
        model_.SetPxFromText(Side::Kurz, text);
        RefreshPx();
        break;
    case Field::PxLang:
        model_.SetPxFromText(Side::Lang, text);
        RefreshPx();
        break;
    case Field::Dpi:
        // Used by the next scan or print; the field keeps what was typed.
        model_.SetDpiFromText(text);
        break;
    case Field::PxMio:
    case Field::MByte:
        break; // written by the page only
    }
}

void PageWindow::Clicked(Group group) {
    if (group == Group::Mm) {
        model_.ApplyMmPreset(Mark(Group::Mm));
        RefreshMm();
    } else {
        model_.ApplyPxPreset(Mark(Group::Px));
        RefreshPx();
    }
}

void PageWindow::RefreshMm() {
    SetMark(Group::Mm, model_.MatchMmPreset());
    Write(Field::MmKurz, CmText(model_.MmKurz));
    Write(Field::MmLang, CmText(model_.MmLang));
}

void PageWindow::RefreshPx() {
    SetMark(Group::Px, model_.MatchPxPreset());
    Write(Field::PxKurz, FormatInt(model_.PxKurz));
    Write(Field::PxLang, FormatInt(model_.PxLang));
    const PxFigureTexts figures = model_.PxFigures();
    Write(Field::PxMio, figures.mioPixel);
    Write(Field::MByte, figures.megaByte);
}

} // namespace rasterlot::web
