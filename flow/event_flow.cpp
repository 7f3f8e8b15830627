#include "flow/event_flow.h"

namespace rasterlot {

std::span<const Preset> PresetsOf(Group group) {
    if (group == Group::Mm)
        return MmPresets;
    return PxPresets;
}

void EventFlow::Start() {
    Clicked(Group::Mm);
    Changed(Field::Dpi);
    Scan();
}

void EventFlow::Changed(Field field) {
    const std::string text = front_.FieldText(field);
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
        model_.SetDpiFromText(text);
        break;
    case Field::PxMio:
    case Field::MByte:
        break;
    }
}

void EventFlow::Clicked(Group group) {
    if (group == Group::Mm) {
        model_.ApplyMmPreset(front_.GroupMark(Group::Mm));
        RefreshMm();
    } else {
        model_.ApplyPxPreset(front_.GroupMark(Group::Px));
        RefreshPx();
    }
}

void EventFlow::Scan() {
    model_.Scan();
    RefreshPx();
}

void EventFlow::Print() {
    model_.Print();
    RefreshMm();
}

void EventFlow::OpenPicture(std::string_view name, const PictureRead& read) {
    const PictureSides sides = CheckPicture(name, read, model_);
    front_.WriteField(Field::PxLang, FormatInt(sides.lang));
    front_.WriteField(Field::PxKurz, FormatInt(sides.kurz));
    front_.PressPrint();
}

void EventFlow::RefreshMm() {
    front_.SetGroupMark(Group::Mm, model_.MatchMmPreset());
    front_.WriteField(Field::MmKurz, CmText(model_.MmKurz));
    front_.WriteField(Field::MmLang, CmText(model_.MmLang));
}

void EventFlow::RefreshPx() {
    front_.SetGroupMark(Group::Px, model_.MatchPxPreset());
    front_.WriteField(Field::PxKurz, FormatInt(model_.PxKurz));
    front_.WriteField(Field::PxLang, FormatInt(model_.PxLang));
    const PxFigureTexts figures = model_.PxFigures();
    front_.WriteField(Field::PxMio, figures.mioPixel);
    front_.WriteField(Field::MByte, figures.megaByte);
}

} // namespace rasterlot
