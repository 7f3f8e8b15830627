// Every handler of the main window, in one place. What a handler does to the
// model and the fields is the flow both front ends share (flow/event_flow.h),
// with the two refreshes that keep each side's fields and preset mark in step
// with the model; here it meets the controls.
//
// A handler lets a Failure pass on: the toolkit catches it where it delivered
// the event. So a failing step stops the handler, and what it stored stays.

#include "ui/unit_rasterlot.h"

#include "texts/web_settings.h"
#include "ui/decimal_mark.h"
#include "ui/info_box.h"
#include "ui/open_picture.h"
#include "ui/toolkit/catch_point.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tradiogroup.h"
#include "ui/web_link.h"

#include <QEvent>
#include <QLocale>
#include <QMetaObject>

namespace rasterlot {

// The start-up sequence, while the window is still hidden.
void TFormRasterlot::FormShow(TObject*) {
    Flow.Start();
    Image1->SetHint(QString::fromUtf8(WebAddress));
    BitBtn_iNet->SetCaption(QString::fromUtf8(WebAddress));
}

void TFormRasterlot::RadioGroupMmClick(TObject*) {
    Flow.Clicked(Group::Mm);
}

void TFormRasterlot::EditMMKurzChange(TObject*) {
    Flow.Changed(Field::MmKurz);
}

void TFormRasterlot::EditMMLangChange(TObject*) {
    Flow.Changed(Field::MmLang);
}

void TFormRasterlot::RadioGroupPxClick(TObject*) {
    Flow.Clicked(Group::Px);
}

void TFormRasterlot::EditPxKurzChange(TObject*) {
    Flow.Changed(Field::PxKurz);
}

void TFormRasterlot::EditPxLangChange(TObject*) {
    Flow.Changed(Field::PxLang);
}

// A typed resolution waits for the next "&Scannen" or "&Drucken"; its field
// keeps exactly what the user typed.
void TFormRasterlot::EditDpiChange(TObject*) {
    Flow.Changed(Field::Dpi);
}

void TFormRasterlot::ButtonCMPxClick(TObject*) {
    Flow.Scan();
}

void TFormRasterlot::ButtonPxCmClick(TObject*) {
    Flow.Print();
}

void TFormRasterlot::BitBtn1Click(TObject*) {
    ShowInfoBox();
}

// Bound to the picture and to the link button.
void TFormRasterlot::Image1Click(TObject*) {
    OpenWebLink();
}

void TFormRasterlot::FormDropFiles(TObject*, const QList<QUrl>& Urls) {
    OpenPicture(DroppedFile(Urls));
}

void TFormRasterlot::OpenPicture(const QString& path) {
    Flow.OpenPicture(ShownPath(path).toStdString(), ReadPicture(path));
}

void TFormRasterlot::OpenPictureLater(const QString& path) {
    QMetaObject::invokeMethod(
        this, [this, path] { DeliverEvent([this, &path](TObject*) { OpenPicture(path); }, this); },
        Qt::QueuedConnection);
}

TEdit& TFormRasterlot::EditOf(Field field) const {
    switch (field) {
    case Field::MmKurz:
        return *EditMMKurz;
    case Field::MmLang:
        return *EditMMLang;
    case Field::PxKurz:
        return *EditPxKurz;
    case Field::PxLang:
        return *EditPxLang;
    case Field::PxMio:
        return *EditPxMio;
    case Field::MByte:
        return *EditMByte;
    case Field::Dpi:
        break;
    }
    return *EditDpi;
}

TRadioGroup& TFormRasterlot::GroupOf(Group group) const {
    return group == Group::Mm ? *RadioGroupMm : *RadioGroupPx;
}

// Texts pass between the fields and the flow as UTF-8.
std::string TFormRasterlot::FieldText(Field field) const {
    return EditOf(field).Text().toStdString();
}

void TFormRasterlot::WriteField(Field field, const std::string& text) {
    EditOf(field).SetText(QString::fromStdString(text));
}

int TFormRasterlot::GroupMark(Group group) const {
    return GroupOf(group).ItemIndex();
}

void TFormRasterlot::SetGroupMark(Group group, int index) {
    GroupOf(group).SetItemIndex(index);
}

void TFormRasterlot::PressPrint() {
    ButtonPxCm->Click();
}

void TFormRasterlot::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        QLocale::setDefault(QLocale::system());
        ReadDecimalMark();
    }
    TForm::changeEvent(event);
}

} // namespace rasterlot
