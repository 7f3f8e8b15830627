// Every handler of the main window, in one place, with the two refreshes that
// keep each side's fields and preset mark in step with the model.
//
// A handler lets a Failure pass on: the toolkit catches it where it delivered
// the event. So a failing step stops the handler, and what it stored stays.

#include "ui/unit_rasterlot.h"

#include "core/failure.h"
#include "texts/web_settings.h"
#include "texts/window_texts.h"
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

namespace {

// Texts pass between the fields and the core as UTF-8.
std::string TextOf(const TEdit& edit) {
    return edit.Text().toStdString();
}

void Write(TEdit& edit, const std::string& text) {
    edit.SetText(QString::fromStdString(text));
}

} // namespace

// The start-up sequence, while the window is still hidden.
void TFormRasterlot::FormShow(TObject*) {
    RadioGroupMmClick(RadioGroupMm); // the mark the window was created with
    EditDpiChange(EditDpi);
    ButtonCMPxClick(ButtonCMPx);
    Image1->SetHint(QString::fromUtf8(WebAddress));
    BitBtn_iNet->SetCaption(QString::fromUtf8(WebAddress));
}

void TFormRasterlot::RadioGroupMmClick(TObject*) {
    Model.ApplyMmPreset(RadioGroupMm->ItemIndex());
    RefreshMm();
}

void TFormRasterlot::EditMMKurzChange(TObject*) {
    Model.SetMmFromText(Side::Kurz, TextOf(*EditMMKurz));
    RefreshMm();
}

void TFormRasterlot::EditMMLangChange(TObject*) {
    Model.SetMmFromText(Side::Lang, TextOf(*EditMMLang));
    RefreshMm();
}

void TFormRasterlot::RadioGroupPxClick(TObject*) {
    Model.ApplyPxPreset(RadioGroupPx->ItemIndex());
    RefreshPx();
}

void TFormRasterlot::EditPxKurzChange(TObject*) {
    Model.SetPxFromText(Side::Kurz, TextOf(*EditPxKurz));
    RefreshPx();
}

void TFormRasterlot::EditPxLangChange(TObject*) {
    Model.SetPxFromText(Side::Lang, TextOf(*EditPxLang));
    RefreshPx();
}

// A typed resolution waits for the next "&Scannen" or "&Drucken"; its field
// keeps exactly what the user typed.
void TFormRasterlot::EditDpiChange(TObject*) {
    Model.SetDpiFromText(TextOf(*EditDpi));
}

void TFormRasterlot::ButtonCMPxClick(TObject*) {
    Model.Scan();
    RefreshPx();
}

void TFormRasterlot::ButtonPxCmClick(TObject*) {
    Model.Print();
    RefreshMm();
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
    const PictureSides sides = ReadPictureSides(path);
    const std::string lang = FormatInt(sides.lang);
    const std::string kurz = FormatInt(sides.kurz);
    // The whole way on a copy first: a side the model cannot take, or a print
    // size beyond its range at this resolution, fails before anything changes.
    try {
        SizeModel trial = Model;
        trial.SetPxFromText(Side::Lang, lang);
        trial.SetPxFromText(Side::Kurz, kurz);
        trial.Print();
    } catch (const Failure& failure) {
        const std::string quoted =
            texts::QuoteOpen + ShownPath(path).toStdString() + texts::QuoteClose;
        throw Failure(FailureKind::Picture,
                      texts::PictureUnconvertible(quoted, lang, kurz, FormatInt(Model.Dpi),
                                                  failure.message()));
    }
    // The long side first, as the tab order leads a typing user.
    Write(*EditPxLang, lang);
    Write(*EditPxKurz, kurz);
    ButtonPxCm->Click();
}

void TFormRasterlot::OpenPictureLater(const QString& path) {
    QMetaObject::invokeMethod(
        this, [this, path] { DeliverEvent([this, &path](TObject*) { OpenPicture(path); }, this); },
        Qt::QueuedConnection);
}

void TFormRasterlot::RefreshMm() {
    RadioGroupMm->SetItemIndex(Model.MatchMmPreset());
    Write(*EditMMKurz, CmText(Model.MmKurz));
    Write(*EditMMLang, CmText(Model.MmLang));
}

void TFormRasterlot::RefreshPx() {
    RadioGroupPx->SetItemIndex(Model.MatchPxPreset());
    Write(*EditPxKurz, FormatInt(Model.PxKurz));
    Write(*EditPxLang, FormatInt(Model.PxLang));
    const PxFigureTexts figures = Model.PxFigures();
    Write(*EditPxMio, figures.mioPixel);
    Write(*EditMByte, figures.megaByte);
}

void TFormRasterlot::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        QLocale::setDefault(QLocale::system());
        ReadDecimalMark();
    }
    TForm::changeEvent(event);
}

} // namespace rasterlot
