// The main window as created: every control's class, parent, place, text and
// tab order; the radio items; the window's size, flags and artwork.

#include "core/size_model.h"
#include "tests/ui/window_fixture.h"
#include "texts/web_settings.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tgroupbox.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tlabel.h"
#include "ui/toolkit/tpanel.h"
#include "ui/toolkit/tradiogroup.h"

#include <QApplication>
#include <QFontInfo>
#include <QIcon>
#include <QStringList>
#include <QToolTip>
#include <functional>
#include <span>
#include <typeinfo>

namespace rasterlot {
namespace {

using testing::WindowTest;

using Member = std::function<TControl*(TFormRasterlot&)>;

struct ControlRow {
    const char* name;
    Member control;
    const std::type_info& type;
    Member parent; // null: the window
    int left, top, width, height;
    int tab;          // -1: takes no focus
    const char* text; // caption or start text; null: none
};

// `name` is a member name, which cannot stand in parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define M(name) [](TFormRasterlot& f) -> TControl* { return f.name; }
#define WINDOW nullptr

// In the order the window creates them.
const ControlRow Controls[] = {
    {"Image1", M(Image1), typeid(TImage), WINDOW, 176, 0, 137, 177, -1, nullptr},
    {"BoxMM", M(BoxMM), typeid(TGroupBox), WINDOW, 0, 0, 177, 234, 0, "Bildgröße (analog) "},
    {"RadioGroupMm", M(RadioGroupMm), typeid(TRadioGroup), M(BoxMM), 8, 16, 161, 169, 0,
     "Standard "},
    {"Panel1", M(Panel1), typeid(TPanel), M(BoxMM), 2, 201, 173, 31, 1, nullptr},
    {"Label2", M(Label2), typeid(TLabel), M(Panel1), 48, 12, 5, 13, -1, "x"},
    {"Label3", M(Label3), typeid(TLabel), M(Panel1), 104, 12, 14, 13, -1, "cm"},
    {"EditMMLang", M(EditMMLang), typeid(TEdit), M(Panel1), 64, 4, 33, 21, 0, "13.8"},
    {"EditMMKurz", M(EditMMKurz), typeid(TEdit), M(Panel1), 8, 4, 33, 21, 1, "EditMMKurz"},
    {"BoxPixel", M(BoxPixel), typeid(TGroupBox), WINDOW, 313, 0, 161, 289, 1,
     "Bildgröße (digital) "},
    {"RadioGroupPx", M(RadioGroupPx), typeid(TRadioGroup), M(BoxPixel), 8, 16, 145, 169, 0,
     "Standard "},
    {"Panel2", M(Panel2), typeid(TPanel), M(BoxPixel), 2, 232, 157, 55, 1, nullptr},
    {"Label7", M(Label7), typeid(TLabel), M(Panel2), 30, 12, 6, 13, -1, "="},
    {"Label8", M(Label8), typeid(TLabel), M(Panel2), 99, 12, 42, 13, -1, "Mio Pixel"},
    {"Label4", M(Label4), typeid(TLabel), M(Panel2), 99, 36, 48, 13, -1, "MegaByte"},
    {"Label1", M(Label1), typeid(TLabel), M(Panel2), 30, 28, 6, 13, -1, "="},
    {"EditPxMio", M(EditPxMio), typeid(TEdit), M(Panel2), 40, 4, 49, 21, 0, "EditPxMio"},
    {"EditMByte", M(EditMByte), typeid(TEdit), M(Panel2), 40, 28, 49, 21, 1, "EditMByte"},
    {"Panel3", M(Panel3), typeid(TPanel), M(BoxPixel), 2, 201, 157, 31, 2, nullptr},
    {"Label5", M(Label5), typeid(TLabel), M(Panel3), 64, 9, 5, 13, -1, "x"},
    {"Label9", M(Label9), typeid(TLabel), M(Panel3), 128, 9, 22, 13, -1, "Pixel"},
    {"EditPxLang", M(EditPxLang), typeid(TEdit), M(Panel3), 8, 4, 49, 21, 0, "EditKurz"},
    {"EditPxKurz", M(EditPxKurz), typeid(TEdit), M(Panel3), 72, 4, 49, 21, 1, "13.8"},
    {"BoxAufloesung", M(BoxAufloesung), typeid(TGroupBox), WINDOW, 184, 176, 121, 113, 2,
     "Auflösung "},
    {"Label6", M(Label6), typeid(TLabel), M(BoxAufloesung), 56, 48, 14, 13, -1, "ppi"},
    {"EditDpi", M(EditDpi), typeid(TEdit), M(BoxAufloesung), 8, 48, 41, 21, 0, "300"},
    {"ButtonCMPx", M(ButtonCMPx), typeid(TBitBtn), M(BoxAufloesung), 8, 16, 105, 25, 1, "&Scannen"},
    {"ButtonPxCm", M(ButtonPxCm), typeid(TBitBtn), M(BoxAufloesung), 8, 80, 105, 25, 2, "&Drucken"},
    {"BitBtn1", M(BitBtn1), typeid(TBitBtn), M(BoxAufloesung), 80, 48, 33, 25, 3, " "},
    {"BitBtn_iNet", M(BitBtn_iNet), typeid(TBitBtn), WINDOW, 8, 256, 161, 25, 3, "BitBtn_iNet"},
};

#undef M
#undef WINDOW

QString TextOf(TControl& control) {
    if (auto* c = dynamic_cast<TGroupBox*>(&control))
        return c->Caption();
    if (auto* c = dynamic_cast<TLabel*>(&control))
        return c->Caption();
    if (auto* c = dynamic_cast<TEdit*>(&control))
        return c->Text();
    if (auto* c = dynamic_cast<TBitBtn*>(&control))
        return c->Caption();
    return {};
}

TEST_F(WindowTest, EveryControlHasItsClassParentPlaceTextAndTabOrder) {
    // The texts as created: showing runs the start-up sequence, which replaces them.
    TFormRasterlot created;
    EXPECT_EQ(std::size(Controls), 29u);
    for (const ControlRow& row : Controls) {
        SCOPED_TRACE(row.name);
        TControl* control = row.control(created);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(typeid(*control), row.type);
        QWidget* parent = row.parent ? &row.parent(created)->Widget() : &created;
        EXPECT_EQ(control->Widget().parentWidget(), parent);
        const QRect place = control->Widget().geometry();
        EXPECT_EQ(place.left(), row.left);
        EXPECT_EQ(place.top(), row.top);
        EXPECT_EQ(place.height(), row.height);
        if (row.type == typeid(TLabel)) {
            // Labels size themselves to their text in the window font.
            EXPECT_EQ(place.width(),
                      control->Widget().fontMetrics().horizontalAdvance(TextOf(*control)));
        } else {
            EXPECT_EQ(place.width(), row.width);
        }
        EXPECT_EQ(control->TabOrder(), row.tab);
        EXPECT_EQ(TextOf(*control), row.text ? QString::fromUtf8(row.text) : QString());
        EXPECT_EQ(control->Widget().font().pixelSize(), 11);
        EXPECT_EQ(control->Widget().fontMetrics().height(), 13);
    }
}

TEST_F(WindowTest, EveryFieldGroupAndButtonHasAGermanAccessibleName) {
    const std::pair<TControl*, const char*> names[] = {
        {form->EditMMKurz, "Kurze Seite (cm)"},
        {form->EditMMLang, "Lange Seite (cm)"},
        {form->EditPxKurz, "Kurze Seite (Pixel)"},
        {form->EditPxLang, "Lange Seite (Pixel)"},
        {form->EditDpi, "Auflösung (ppi)"},
        {form->EditPxMio, "Mio Pixel"},
        {form->EditMByte, "MegaByte"},
        {form->BitBtn1, "Hilfe: typische Auflösungen"},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(control->Widget().accessibleName(), QString::fromUtf8(name));
    // The address it shows first, for speech input (label in name).
    EXPECT_EQ(form->BitBtn_iNet->accessibleName(),
              QString::fromUtf8(WebAddress) + QStringLiteral(", Webseite öffnen"));
    for (TBitBtn* button : {form->ButtonCMPx, form->ButtonPxCm})
        EXPECT_FALSE(button->accessibleName().isEmpty());
    for (TRadioGroup* group : {form->RadioGroupMm, form->RadioGroupPx}) {
        EXPECT_FALSE(group->accessibleName().isEmpty());
        for (int i = 0; i < group->Count(); ++i)
            EXPECT_FALSE(group->Item(i)->text().isEmpty());
    }
}

TEST_F(WindowTest, ClientAreaIsFixedAndTheWindowCannotBeMaximised) {
    EXPECT_EQ(form->size(), QSize(478, 293));
    EXPECT_EQ(form->minimumSize(), QSize(478, 293));
    EXPECT_EQ(form->maximumSize(), QSize(478, 293));
    form->resize(600, 400);
    EXPECT_EQ(form->size(), QSize(478, 293));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form->windowTitle(), "Rasterlot");
}

TEST_F(WindowTest, RadioItemsStand21PixelsApartFrom16) {
    // Each list's items, one a preset, the first at `top`, each `pitch` high
    // and below the one before: 16 and 21 for seven items
    // (TRadioGroup::PlaceItems shares the group's height among them).
    struct Group {
        TRadioGroup* group;
        std::span<const Preset> presets;
        int width, top, pitch;
    };
    const Group groups[] = {{form->RadioGroupMm, MmPresets, 151, 16, 21},
                            {form->RadioGroupPx, PxPresets, 135, 16, 21}};
    for (const auto& [group, presets, width, top, pitch] : groups) {
        ASSERT_EQ(group->Count(), static_cast<int>(presets.size()));
        for (int i = 0; i < group->Count(); ++i)
            EXPECT_EQ(group->Item(i)->geometry(), QRect(8, top + pitch * i, width, pitch)) << i;
        // Every item is its preset's text, however long the list.
        for (std::size_t i = 0; i < presets.size(); ++i)
            EXPECT_EQ(group->Item(static_cast<int>(i))->text().toStdString(), presets[i].text) << i;
    }
    EXPECT_EQ(form->RadioGroupMm->Item(1)->text(), "Abzug (7 x 10 cm)");
    EXPECT_EQ(form->RadioGroupPx->Item(1)->text(), "768 x 576 S-VHS + DVD");
}

TEST_F(WindowTest, EveryEventOfTheTableIsBound) {
    EXPECT_TRUE(form->OnShow);
    EXPECT_TRUE(form->RadioGroupMm->OnClick);
    EXPECT_TRUE(form->RadioGroupPx->OnClick);
    for (TEdit* edit :
         {form->EditMMKurz, form->EditMMLang, form->EditPxKurz, form->EditPxLang, form->EditDpi})
        EXPECT_TRUE(edit->OnChange) << edit->accessibleName().toStdString();
    for (TEdit* edit : {form->EditPxMio, form->EditMByte})
        EXPECT_FALSE(edit->OnChange) << edit->accessibleName().toStdString();
    for (TBitBtn* button : {form->ButtonCMPx, form->ButtonPxCm, form->BitBtn1, form->BitBtn_iNet})
        EXPECT_TRUE(button->OnClick) << button->Caption().toStdString();
    EXPECT_TRUE(form->Image1->OnClick);
}

TEST_F(WindowTest, AnalogItemOneIsMarkedAndNoDigitalItem) {
    EXPECT_EQ(form->RadioGroupMm->ItemIndex(), 1);
    EXPECT_EQ(form->RadioGroupPx->ItemIndex(), -1);
}

TEST_F(WindowTest, BoxesAreDrawnOverThePictureEdges) {
    // Later siblings are drawn over earlier ones.
    const QObjectList& children = form->children();
    const auto at = [&](QObject* o) { return children.indexOf(o); };
    EXPECT_LT(at(form->Image1), at(form->BoxMM));
    EXPECT_LT(at(form->Image1), at(form->BoxAufloesung));
    EXPECT_EQ(form->childAt(176, 100), form->BoxMM);
    EXPECT_EQ(form->childAt(244, 176), form->BoxAufloesung);
    EXPECT_EQ(form->childAt(244, 175), form->Image1);
}

TEST_F(WindowTest, OnlyThePictureHasAHintAndThePictureAndLinkButtonTheHandCursor) {
    EXPECT_FALSE(form->Image1->Hint().isEmpty());
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget != form->Image1) {
            EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->metaObject()->className();
        }
    }
    for (QWidget* hand : std::initializer_list<QWidget*>{form->Image1, form->BitBtn_iNet}) {
        EXPECT_TRUE(hand->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(hand->cursor().hotSpot(), QPoint(7, 1));
    }
    EXPECT_FALSE(form->ButtonCMPx->testAttribute(Qt::WA_SetCursor));
}

TEST_F(WindowTest, BitButtonsCentreGlyphAndCaptionAsOneBlock) {
    // Interior 101 x 21. Block = 16 + 4 + caption; the margin on the glyph's side
    // is (101 - block + 1) div 2.
    for (TBitBtn* button : {form->ButtonCMPx, form->ButtonPxCm}) {
        SCOPED_TRACE(button->Caption().toStdString());
        ASSERT_FALSE(button->Glyph().isNull());
        EXPECT_EQ(button->Glyph().size(), QSize(16, 16));
        const int caption = button->CaptionRect().width();
        const int margin = (101 - (16 + 4 + caption) + 1) / 2;
        EXPECT_EQ(button->GlyphRect().top(), 2 + (21 - 16 + 1) / 2);
        EXPECT_EQ(button->CaptionRect().top(), 2 + (21 - 13 + 1) / 2);
        if (button == form->ButtonCMPx) {
            EXPECT_EQ(button->GlyphRect().right(), 2 + 101 - margin - 1);
            EXPECT_EQ(button->CaptionRect().right() + 1 + 4, button->GlyphRect().left());
        } else {
            EXPECT_EQ(button->GlyphRect().left(), 2 + margin);
            EXPECT_EQ(button->GlyphRect().right() + 1 + 4, button->CaptionRect().left());
        }
    }
    EXPECT_EQ(form->BitBtn1->Glyph().size(), QSize(18, 18));
    EXPECT_TRUE(form->BitBtn_iNet->Glyph().isNull());
    const int linkCaption = form->BitBtn_iNet->CaptionRect().width();
    EXPECT_EQ(form->BitBtn_iNet->CaptionRect().left(), 2 + (157 - linkCaption + 1) / 2);
}

TEST_F(WindowTest, GlyphBackgroundIsTransparent) {
    for (TBitBtn* button : {form->ButtonCMPx, form->ButtonPxCm, form->BitBtn1}) {
        const QImage glyph = button->Glyph().toImage();
        ASSERT_FALSE(glyph.isNull());
        EXPECT_EQ(qAlpha(glyph.pixel(0, glyph.height() - 1)), 0);
        EXPECT_EQ(qAlpha(glyph.pixel(0, 0)), 0);
    }
}

// Each size drawn for itself, from 16 to 256 pixels: the task bar, Alt+Tab and
// window lists take the one they need at any scaling instead of enlarging one.
TEST_F(WindowTest, IconHoldsEverySizeFrom16To256) {
    QStringList sizes;
    for (const QSize& size : form->windowIcon().availableSizes())
        sizes << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    EXPECT_EQ(sizes.join(u' ').toStdString(), "16x16 24x24 32x32 48x48 64x64 128x128 256x256");
}

TEST_F(WindowTest, PictureIsTheWholeArtworkStretched) {
    EXPECT_EQ(form->Image1->Picture().size(), QSize(300, 372));
    const QImage shown = form->Image1->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(137, 177));
    // Every shown pixel is the picture's pixel under its centre, the axes scaled
    // on their own: nothing cropped, nothing bordered.
    const QImage picture = form->Image1->Picture().convertToFormat(QImage::Format_RGB32);
    const auto source = [](int shownAt, int shownSize, int pictureSize) {
        return static_cast<int>((shownAt + 0.5) * pictureSize / shownSize);
    };
    for (const QPoint at :
         {QPoint(0, 0), QPoint(136, 176), QPoint(0, 176), QPoint(136, 0), QPoint(68, 88)}) {
        EXPECT_EQ(shown.pixel(at),
                  picture.pixel(source(at.x(), 137, 300), source(at.y(), 177, 372)))
            << at.x() << "," << at.y();
    }
}

} // namespace
} // namespace rasterlot
