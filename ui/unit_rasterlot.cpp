#include "ui/unit_rasterlot.h"

#include "ui/artwork.h"
#include "ui/toolkit/design_font.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tgroupbox.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tlabel.h"
#include "ui/toolkit/tpanel.h"
#include "ui/toolkit/tradiogroup.h"
#include "ui/web_settings.h"

#include <QCursor>
#include <QPixmap>
#include <QStringList>

namespace rasterlot {

namespace {

// Creates a control of class Control in `parent` at left, top, width, height,
// with its tab order among its siblings (-1 for none).
template <class Control>
Control* Place(QWidget* parent, int left, int top, int width, int height, int tabOrder = -1) {
    auto* control = new Control(parent);
    control->SetBounds(left, top, width, height);
    control->SetTabOrder(tabOrder);
    return control;
}

TLabel* PlaceLabel(QWidget* parent, int left, int top, int width, int height,
                   const QString& caption) {
    auto* label = Place<TLabel>(parent, left, top, width, height);
    label->SetCaption(caption);
    return label;
}

TEdit* PlaceEdit(QWidget* parent, int left, int top, int width, int height, int tabOrder,
                 const QString& text) {
    auto* edit = Place<TEdit>(parent, left, top, width, height, tabOrder);
    edit->SetText(text);
    return edit;
}

QCursor HandCursor() {
    const QPoint hotSpot = HandHotSpot();
    return QCursor(QPixmap::fromImage(HandArtwork()), hotSpot.x(), hotSpot.y());
}

// The radio items are the preset tables' item texts, index for index.
QStringList ItemTexts(const std::array<Preset, 7>& presets) {
    QStringList texts;
    for (const Preset& preset : presets)
        texts << QString::fromUtf8(preset.text.data(), static_cast<qsizetype>(preset.text.size()));
    return texts;
}

} // namespace

TFormRasterlot::TFormRasterlot(QWidget* parent, const QString& startResolution) : TForm(parent) {
    createWindow();
    createImage();
    createAnalogBox();
    createDigitalBox();
    createResolutionBox(startResolution);
    createLinkButton();
    setAccessibleNames();
    bindEvents();
}

void TFormRasterlot::createWindow() {
    setObjectName(QStringLiteral("FormRasterlot"));
    setWindowTitle(QStringLiteral("Rasterlot"));
    setWindowIcon(WindowIcon());
    setFont(DesignFont());
    SetClientSize(478, 293);
}

void TFormRasterlot::createImage() {
    Image1 = Place<TImage>(this, 176, 0, 137, 177);
    Image1->SetPicture(PictureArtwork());
    Image1->setCursor(HandCursor());
    Image1->SetHint(QStringLiteral("Zur Webseite"));
}

void TFormRasterlot::createAnalogBox() {
    BoxMM = Place<TGroupBox>(this, 0, 0, 177, 234, 0);
    BoxMM->SetCaption(QStringLiteral("Bildgröße (analog) "));

    RadioGroupMm = Place<TRadioGroup>(BoxMM, 8, 16, 161, 169, 0);
    RadioGroupMm->SetCaption(QStringLiteral("Standard "));
    RadioGroupMm->SetItems(ItemTexts(MmPresets));
    RadioGroupMm->SetItemIndex(1);

    // The long side comes first in the tab order: right field, then left.
    Panel1 = Place<TPanel>(BoxMM, 2, 201, 173, 31, 1);
    Label2 = PlaceLabel(Panel1, 48, 12, 5, 13, QStringLiteral("x"));
    Label3 = PlaceLabel(Panel1, 104, 12, 14, 13, QStringLiteral("cm"));
    EditMMLang = PlaceEdit(Panel1, 64, 4, 33, 21, 0, QStringLiteral("13.8"));
    EditMMKurz = PlaceEdit(Panel1, 8, 4, 33, 21, 1, QStringLiteral("EditMMKurz"));
}

void TFormRasterlot::createDigitalBox() {
    BoxPixel = Place<TGroupBox>(this, 313, 0, 161, 289, 1);
    BoxPixel->SetCaption(QStringLiteral("Bildgröße (digital) "));

    RadioGroupPx = Place<TRadioGroup>(BoxPixel, 8, 16, 145, 169, 0);
    RadioGroupPx->SetCaption(QStringLiteral("Standard "));
    RadioGroupPx->SetItems(ItemTexts(PxPresets));

    // The lowest panel first, then the one directly above it.
    Panel2 = Place<TPanel>(BoxPixel, 2, 232, 157, 55, 1);
    Label7 = PlaceLabel(Panel2, 30, 12, 6, 13, QStringLiteral("="));
    Label8 = PlaceLabel(Panel2, 99, 12, 42, 13, QStringLiteral("Mio Pixel"));
    Label4 = PlaceLabel(Panel2, 99, 36, 48, 13, QStringLiteral("MegaByte"));
    Label1 = PlaceLabel(Panel2, 30, 28, 6, 13, QStringLiteral("="));
    EditPxMio = PlaceEdit(Panel2, 40, 4, 49, 21, 0, QStringLiteral("EditPxMio"));
    EditMByte = PlaceEdit(Panel2, 40, 28, 49, 21, 1, QStringLiteral("EditMByte"));

    Panel3 = Place<TPanel>(BoxPixel, 2, 201, 157, 31, 2);
    Label5 = PlaceLabel(Panel3, 64, 9, 5, 13, QStringLiteral("x"));
    Label9 = PlaceLabel(Panel3, 128, 9, 22, 13, QStringLiteral("Pixel"));
    EditPxLang = PlaceEdit(Panel3, 8, 4, 49, 21, 0, QStringLiteral("EditKurz"));
    EditPxKurz = PlaceEdit(Panel3, 72, 4, 49, 21, 1, QStringLiteral("13.8"));
}

void TFormRasterlot::createResolutionBox(const QString& startResolution) {
    BoxAufloesung = Place<TGroupBox>(this, 184, 176, 121, 113, 2);
    BoxAufloesung->SetCaption(QStringLiteral("Auflösung "));

    Label6 = PlaceLabel(BoxAufloesung, 56, 48, 14, 13, QStringLiteral("ppi"));
    EditDpi = PlaceEdit(BoxAufloesung, 8, 48, 41, 21, 0, startResolution);

    ButtonCMPx = Place<TBitBtn>(BoxAufloesung, 8, 16, 105, 25, 1);
    ButtonCMPx->SetCaption(QStringLiteral("&Scannen"));
    ButtonCMPx->SetGlyph(GlyphStrip(GlyphArtwork::Scan), 2);
    ButtonCMPx->SetLayout(TButtonLayout::GlyphRight);

    ButtonPxCm = Place<TBitBtn>(BoxAufloesung, 8, 80, 105, 25, 2);
    ButtonPxCm->SetCaption(QStringLiteral("&Drucken"));
    ButtonPxCm->SetGlyph(GlyphStrip(GlyphArtwork::Print), 2);

    // The help kind: the help glyph, the caption one blank.
    BitBtn1 = Place<TBitBtn>(BoxAufloesung, 80, 48, 33, 25, 3);
    BitBtn1->SetCaption(QStringLiteral(" "));
    BitBtn1->SetGlyph(GlyphStrip(GlyphArtwork::Help), 2);
}

void TFormRasterlot::createLinkButton() {
    BitBtn_iNet = Place<TBitBtn>(this, 8, 256, 161, 25, 3);
    BitBtn_iNet->SetCaption(QStringLiteral("BitBtn_iNet"));
    BitBtn_iNet->setCursor(HandCursor());
}

// Names that screen readers speak for the controls a user works with: German,
// the visible word first.
void TFormRasterlot::setAccessibleNames() {
    RadioGroupMm->setAccessibleName(QStringLiteral("Standardgröße (analog)"));
    RadioGroupPx->setAccessibleName(QStringLiteral("Standardgröße (digital)"));
    EditMMKurz->setAccessibleName(QStringLiteral("Kurze Seite (cm)"));
    EditMMLang->setAccessibleName(QStringLiteral("Lange Seite (cm)"));
    EditPxKurz->setAccessibleName(QStringLiteral("Kurze Seite (Pixel)"));
    EditPxLang->setAccessibleName(QStringLiteral("Lange Seite (Pixel)"));
    EditPxMio->setAccessibleName(QStringLiteral("Mio Pixel"));
    EditMByte->setAccessibleName(QStringLiteral("MegaByte"));
    EditDpi->setAccessibleName(QStringLiteral("Auflösung (ppi)"));
    ButtonCMPx->setAccessibleName(QStringLiteral("Scannen: Pixel aus Zentimetern berechnen"));
    ButtonPxCm->setAccessibleName(QStringLiteral("Drucken: Zentimeter aus Pixeln berechnen"));
    BitBtn1->setAccessibleName(QStringLiteral("Hilfe: typische Auflösungen"));
    // The address the button shows (from FormShow on) and the picture's tool tip.
    const QString address = QString::fromUtf8(WebAddress);
    BitBtn_iNet->setAccessibleName(address + QStringLiteral(", Webseite öffnen"));
    Image1->setAccessibleName(address + QStringLiteral(", Bild: Webseite öffnen"));

    // A label that names its field whole labels it. Not "cm", "Pixel" and
    // "ppi": screen readers speak a field's label instead of its name, and the
    // unit alone does not tell which side or figure the field holds.
    Label8->setBuddy(EditPxMio);
    Label4->setBuddy(EditMByte);
}

// One handler per event, bound once; Image1Click serves two.
void TFormRasterlot::bindEvents() {
    OnShow = Method(this, &TFormRasterlot::FormShow);
    RadioGroupMm->OnClick = Method(this, &TFormRasterlot::RadioGroupMmClick);
    RadioGroupPx->OnClick = Method(this, &TFormRasterlot::RadioGroupPxClick);
    EditMMKurz->OnChange = Method(this, &TFormRasterlot::EditMMKurzChange);
    EditMMLang->OnChange = Method(this, &TFormRasterlot::EditMMLangChange);
    EditPxKurz->OnChange = Method(this, &TFormRasterlot::EditPxKurzChange);
    EditPxLang->OnChange = Method(this, &TFormRasterlot::EditPxLangChange);
    EditDpi->OnChange = Method(this, &TFormRasterlot::EditDpiChange);
    ButtonCMPx->OnClick = Method(this, &TFormRasterlot::ButtonCMPxClick);
    ButtonPxCm->OnClick = Method(this, &TFormRasterlot::ButtonPxCmClick);
    BitBtn1->OnClick = Method(this, &TFormRasterlot::BitBtn1Click);
    Image1->OnClick = Method(this, &TFormRasterlot::Image1Click);
    BitBtn_iNet->OnClick = Method(this, &TFormRasterlot::Image1Click);
    OnDropFiles = Method(this, &TFormRasterlot::FormDropFiles);
}

} // namespace rasterlot
