#include "ui/unit_rasterlot.h"

#include "texts/web_settings.h"
#include "texts/window_texts.h"
#include "ui/artwork.h"
#include "ui/toolkit/design_font.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tgroupbox.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tlabel.h"
#include "ui/toolkit/tpanel.h"
#include "ui/toolkit/tradiogroup.h"

#include <QCursor>
#include <QPixmap>
#include <QStringList>

namespace rasterlot {

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The field's placeholder, which the start overwrites.
QString StartTextOf(Field field) {
    const std::string_view text = StartText(field);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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
template <std::size_t N> QStringList ItemTexts(const std::array<Preset, N>& presets) {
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
    setWindowTitle(QString::fromUtf8(texts::AppName));
    setWindowIcon(WindowIcon());
    setFont(DesignFont());
    SetClientSize(478, 293);
}

void TFormRasterlot::createImage() {
    Image1 = Place<TImage>(this, 176, 0, 137, 177);
    Image1->SetPicture(PictureArtwork());
    Image1->setCursor(HandCursor());
    Image1->SetHint(Text(texts::PictureHint));
}

void TFormRasterlot::createAnalogBox() {
    BoxMM = Place<TGroupBox>(this, 0, 0, 177, 234, 0);
    BoxMM->SetCaption(Text(texts::BoxAnalog));

    RadioGroupMm = Place<TRadioGroup>(BoxMM, 8, 16, 161, 169, 0);
    RadioGroupMm->SetCaption(Text(texts::PresetGroup));
    RadioGroupMm->SetItems(ItemTexts(MmPresets));
    RadioGroupMm->SetItemIndex(StartMark(Group::Mm));

    // The long side comes first in the tab order: right field, then left.
    Panel1 = Place<TPanel>(BoxMM, 2, 201, 173, 31, 1);
    Label2 = PlaceLabel(Panel1, 48, 12, 5, 13, Text(texts::Times));
    Label3 = PlaceLabel(Panel1, 104, 12, 14, 13, Text(texts::UnitCm));
    EditMMLang = PlaceEdit(Panel1, 64, 4, 33, 21, 0, StartTextOf(Field::MmLang));
    EditMMKurz = PlaceEdit(Panel1, 8, 4, 33, 21, 1, StartTextOf(Field::MmKurz));
}

void TFormRasterlot::createDigitalBox() {
    BoxPixel = Place<TGroupBox>(this, 313, 0, 161, 289, 1);
    BoxPixel->SetCaption(Text(texts::BoxDigital));

    RadioGroupPx = Place<TRadioGroup>(BoxPixel, 8, 16, 145, 169, 0);
    RadioGroupPx->SetCaption(Text(texts::PresetGroup));
    RadioGroupPx->SetItems(ItemTexts(PxPresets));
    RadioGroupPx->SetItemIndex(StartMark(Group::Px));

    // The lowest panel first, then the one directly above it.
    Panel2 = Place<TPanel>(BoxPixel, 2, 232, 157, 55, 1);
    Label7 = PlaceLabel(Panel2, 30, 12, 6, 13, Text(texts::Equals));
    Label8 = PlaceLabel(Panel2, 99, 12, 42, 13, Text(texts::MioPixel));
    Label4 = PlaceLabel(Panel2, 99, 36, 48, 13, Text(texts::MegaByte));
    Label1 = PlaceLabel(Panel2, 30, 28, 6, 13, Text(texts::Equals));
    EditPxMio = PlaceEdit(Panel2, 40, 4, 49, 21, 0, StartTextOf(Field::PxMio));
    EditMByte = PlaceEdit(Panel2, 40, 28, 49, 21, 1, StartTextOf(Field::MByte));

    Panel3 = Place<TPanel>(BoxPixel, 2, 201, 157, 31, 2);
    Label5 = PlaceLabel(Panel3, 64, 9, 5, 13, Text(texts::Times));
    Label9 = PlaceLabel(Panel3, 128, 9, 22, 13, Text(texts::UnitPixel));
    EditPxLang = PlaceEdit(Panel3, 8, 4, 49, 21, 0, StartTextOf(Field::PxLang));
    EditPxKurz = PlaceEdit(Panel3, 72, 4, 49, 21, 1, StartTextOf(Field::PxKurz));
}

void TFormRasterlot::createResolutionBox(const QString& startResolution) {
    BoxAufloesung = Place<TGroupBox>(this, 184, 176, 121, 113, 2);
    BoxAufloesung->SetCaption(Text(texts::BoxResolution));

    Label6 = PlaceLabel(BoxAufloesung, 56, 48, 14, 13, Text(texts::UnitPpi));
    EditDpi = PlaceEdit(BoxAufloesung, 8, 48, 41, 21, 0, startResolution);

    ButtonCMPx = Place<TBitBtn>(BoxAufloesung, 8, 16, 105, 25, 1);
    ButtonCMPx->SetCaption(Text(texts::Scan));
    ButtonCMPx->SetGlyph(GlyphStrip(GlyphArtwork::Scan), 2);
    ButtonCMPx->SetLayout(TButtonLayout::GlyphRight);

    ButtonPxCm = Place<TBitBtn>(BoxAufloesung, 8, 80, 105, 25, 2);
    ButtonPxCm->SetCaption(Text(texts::Print));
    ButtonPxCm->SetGlyph(GlyphStrip(GlyphArtwork::Print), 2);

    // The help kind: the help glyph, the caption one blank.
    BitBtn1 = Place<TBitBtn>(BoxAufloesung, 80, 48, 33, 25, 3);
    BitBtn1->SetCaption(Text(texts::HelpCaption));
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
    RadioGroupMm->setAccessibleName(Text(texts::NamePresetsMm));
    RadioGroupPx->setAccessibleName(Text(texts::NamePresetsPx));
    EditMMKurz->setAccessibleName(Text(texts::NameMmKurz));
    EditMMLang->setAccessibleName(Text(texts::NameMmLang));
    EditPxKurz->setAccessibleName(Text(texts::NamePxKurz));
    EditPxLang->setAccessibleName(Text(texts::NamePxLang));
    EditPxMio->setAccessibleName(Text(texts::NamePxMio));
    EditMByte->setAccessibleName(Text(texts::NameMByte));
    EditDpi->setAccessibleName(Text(texts::NameDpi));
    ButtonCMPx->setAccessibleName(Text(texts::NameScan));
    ButtonPxCm->setAccessibleName(Text(texts::NamePrint));
    BitBtn1->setAccessibleName(Text(texts::NameHelp));
    // The address the button shows (from FormShow on) and the picture's tool tip.
    const QString address = QString::fromUtf8(WebAddress);
    BitBtn_iNet->setAccessibleName(address + Text(texts::NameLinkSuffix));
    Image1->setAccessibleName(address + Text(texts::NamePictureSuffix));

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
