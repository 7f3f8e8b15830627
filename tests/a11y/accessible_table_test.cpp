// What the window tells a screen reader, read from Qt's accessibility
// interfaces in process: role, name and key binding of each of the 29
// controls, the window itself, the radio items, the labels tied to the fields,
// and the message box's text as a label.

#include "tests/ui/window_fixture.h"
#include "texts/web_settings.h"
#include "ui/info_box.h"
#include "ui/message_dialog.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tgroupbox.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tlabel.h"
#include "ui/toolkit/tpanel.h"
#include "ui/toolkit/tradiogroup.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace rasterlot {
namespace {

using testing::WindowTest;

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The key binding of the press action, as the bus offers it; empty without one.
QString PressKey(QAccessibleInterface& face) {
    QAccessibleActionInterface* actions = face.actionInterface();
    if (!actions)
        return {};
    const QStringList keys =
        actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
    return keys.isEmpty() ? QString() : keys.first();
}

QString Address() {
    return QString::fromUtf8(WebAddress);
}

template <auto Member> QWidget* Get(const TFormRasterlot& form) {
    return form.*Member;
}

struct ControlRow {
    const char* control;
    QWidget* (*get)(const TFormRasterlot&);
    QAccessible::Role role;
    QString name;
    QString pressKey;
};

void PrintTo(const ControlRow& row, std::ostream* out) {
    *out << row.control;
}

using F = TFormRasterlot;
using R = QAccessible::Role;

// The 29 controls in the order the window declares them.
const ControlRow Controls[] = {
    {"BoxMM", Get<&F::BoxMM>, R::Grouping, "Bildgröße (analog)", ""},
    {"BoxPixel", Get<&F::BoxPixel>, R::Grouping, "Bildgröße (digital)", ""},
    {"BoxAufloesung", Get<&F::BoxAufloesung>, R::Grouping, "Auflösung", ""},
    {"RadioGroupMm", Get<&F::RadioGroupMm>, R::Grouping, "Standardgröße (analog)", ""},
    {"RadioGroupPx", Get<&F::RadioGroupPx>, R::Grouping, "Standardgröße (digital)", ""},
    {"EditDpi", Get<&F::EditDpi>, R::EditableText, "Auflösung (ppi)", ""},
    {"Image1", Get<&F::Image1>, R::Graphic, Address() + ", Bild: Webseite öffnen", ""},
    {"ButtonCMPx", Get<&F::ButtonCMPx>, R::Button, "Scannen: Pixel aus Zentimetern berechnen",
     "Alt+S"},
    {"ButtonPxCm", Get<&F::ButtonPxCm>, R::Button, "Drucken: Zentimeter aus Pixeln berechnen",
     "Alt+D"},
    {"Label6", Get<&F::Label6>, R::StaticText, "ppi", ""},
    {"BitBtn1", Get<&F::BitBtn1>, R::Button, "Hilfe: typische Auflösungen", ""},
    {"BitBtn_iNet", Get<&F::BitBtn_iNet>, R::Button, Address() + ", Webseite öffnen", ""},
    {"Panel1", Get<&F::Panel1>, R::Pane, "", ""},
    {"Label2", Get<&F::Label2>, R::StaticText, "x", ""},
    {"EditMMLang", Get<&F::EditMMLang>, R::EditableText, "Lange Seite (cm)", ""},
    {"Label3", Get<&F::Label3>, R::StaticText, "cm", ""},
    {"EditMMKurz", Get<&F::EditMMKurz>, R::EditableText, "Kurze Seite (cm)", ""},
    {"Panel2", Get<&F::Panel2>, R::Pane, "", ""},
    {"Label7", Get<&F::Label7>, R::StaticText, "=", ""},
    {"EditPxMio", Get<&F::EditPxMio>, R::EditableText, "Mio Pixel", ""},
    {"Label8", Get<&F::Label8>, R::StaticText, "Mio Pixel", ""},
    {"Label4", Get<&F::Label4>, R::StaticText, "MegaByte", ""},
    {"EditMByte", Get<&F::EditMByte>, R::EditableText, "MegaByte", ""},
    {"Label1", Get<&F::Label1>, R::StaticText, "=", ""},
    {"Panel3", Get<&F::Panel3>, R::Pane, "", ""},
    {"EditPxLang", Get<&F::EditPxLang>, R::EditableText, "Lange Seite (Pixel)", ""},
    {"Label5", Get<&F::Label5>, R::StaticText, "x", ""},
    {"EditPxKurz", Get<&F::EditPxKurz>, R::EditableText, "Kurze Seite (Pixel)", ""},
    {"Label9", Get<&F::Label9>, R::StaticText, "Pixel", ""},
};

class ControlTest : public WindowTest, public ::testing::WithParamInterface<ControlRow> {};

TEST_P(ControlTest, ReportsRoleNameAndKeyBinding) {
    const ControlRow& row = GetParam();
    QAccessibleInterface* face = Accessible(row.get(*form));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), row.role);
    EXPECT_EQ(face->text(QAccessible::Name), row.name);
    EXPECT_EQ(PressKey(*face), row.pressKey);
    // Never a frame: screen readers take the nearest frame for the window.
    EXPECT_NE(face->role(), QAccessible::Window);
    EXPECT_NE(face->role(), QAccessible::Border);
}

INSTANTIATE_TEST_SUITE_P(Window, ControlTest, ::testing::ValuesIn(Controls),
                         [](const ::testing::TestParamInfo<ControlRow>& info) {
                             return std::string(info.param.control);
                         });

TEST_F(WindowTest, TheWindowIsAFrameNamedByItsTitle) {
    QAccessibleInterface* face = Accessible(form.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(face->text(QAccessible::Name), "Rasterlot");
    EXPECT_TRUE(face->state().active);
}

// Speech input finds a button by what it shows (label in name).
TEST_F(WindowTest, EveryButtonNameStartsWithItsVisibleCaption) {
    for (TBitBtn* button : form->findChildren<TBitBtn*>()) {
        const QString shown = button->Caption().remove(u'&').trimmed();
        if (shown.isEmpty())
            continue;
        EXPECT_TRUE(Accessible(button)->text(QAccessible::Name).startsWith(shown))
            << shown.toStdString();
    }
}

// The access key also shows as the accelerator, as for a plain Qt button.
TEST_F(WindowTest, TheButtonsWithAccessKeysReportThemAsAccelerators) {
    EXPECT_EQ(Accessible(form->ButtonCMPx)->text(QAccessible::Accelerator), "Alt+S");
    EXPECT_EQ(Accessible(form->ButtonPxCm)->text(QAccessible::Accelerator), "Alt+D");
    EXPECT_EQ(Accessible(form->BitBtn1)->text(QAccessible::Accelerator), "");
}

// Radio buttons, never check boxes; checked exactly as marked, none in a group
// without a mark.
TEST_F(WindowTest, PresetItemsAreRadioButtonsCheckedAsMarked) {
    form->RadioGroupPx->SetItemIndex(-1);
    for (TRadioGroup* group : {form->RadioGroupMm, form->RadioGroupPx}) {
        for (int i = 0; i < group->Count(); ++i) {
            QAccessibleInterface* face = Accessible(group->Item(i));
            EXPECT_EQ(face->role(), QAccessible::RadioButton);
            EXPECT_EQ(face->text(QAccessible::Name), group->Item(i)->text());
            EXPECT_TRUE(face->state().checkable);
            EXPECT_EQ(face->state().checked, i == group->ItemIndex()) << i;
        }
    }
    EXPECT_EQ(form->RadioGroupMm->ItemIndex(), 1);
    EXPECT_EQ(form->RadioGroupPx->ItemIndex(), -1);
}

// A screen reader's press marks the item through the group, as a click does.
TEST_F(WindowTest, PressingARadioItemThroughTheBusMarksIt) {
    QAccessibleInterface* face = Accessible(form->RadioGroupMm->Item(3));
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is queued: it comes from another process's call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->RadioGroupMm->ItemIndex() == 3; }, 2000));
    EXPECT_TRUE(face->state().checked);
    EXPECT_FALSE(Accessible(form->RadioGroupMm->Item(1))->state().checked);
    EXPECT_EQ(form->EditMMLang->Text(), "15.0");
}

// A label that names its field whole labels it; a unit alone would be spoken
// instead of the field's name, so "cm", "Pixel" and "ppi" label nothing.
// So does a press of a bit-button: "Scannen" at 600 ppi doubles the pixels.
TEST_F(WindowTest, PressingAButtonThroughTheBusRunsItsHandler) {
    form->EditDpi->SetText("600");
    ASSERT_EQ(form->EditPxLang->Text(), "1181");
    Accessible(form->ButtonCMPx)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->EditPxLang->Text() != "1181"; }, 2000));
    EXPECT_EQ(form->EditPxLang->Text(), "2362");
    EXPECT_EQ(form->EditPxKurz->Text(), "1654");
}

struct LabelRow {
    const char* text;
    QWidget* (*label)(const TFormRasterlot&);
    QWidget* (*field)(const TFormRasterlot&); // null: labels no field
};

QList<QAccessibleInterface*> Related(QAccessibleInterface& face, QAccessible::Relation relation) {
    QList<QAccessibleInterface*> related;
    for (const auto& [other, kind] : face.relations(relation))
        related << other;
    return related;
}

TEST_F(WindowTest, TheLabelsThatNameAFieldWholeLabelIt) {
    const LabelRow rows[] = {
        {"Mio Pixel", Get<&F::Label8>, Get<&F::EditPxMio>},
        {"MegaByte", Get<&F::Label4>, Get<&F::EditMByte>},
        {"cm", Get<&F::Label3>, nullptr},
        {"Pixel", Get<&F::Label9>, nullptr},
        {"ppi", Get<&F::Label6>, nullptr},
    };
    for (const LabelRow& row : rows) {
        QAccessibleInterface* label = Accessible(row.label(*form));
        if (!row.field) {
            EXPECT_TRUE(Related(*label, QAccessible::Labelled).isEmpty()) << row.text;
            continue;
        }
        QAccessibleInterface* field = Accessible(row.field(*form));
        EXPECT_EQ(Related(*label, QAccessible::Labelled), QList{field}) << row.text;
        EXPECT_EQ(Related(*field, QAccessible::Label), QList{label}) << row.text;
    }
    for (TEdit* edit :
         {form->EditMMLang, form->EditMMKurz, form->EditPxLang, form->EditPxKurz, form->EditDpi})
        EXPECT_TRUE(Related(*Accessible(edit), QAccessible::Label).isEmpty())
            << edit->accessibleName().toStdString();
}

// What a screen reader finds in a message box: its role and name, and the
// names of its labels (static texts).
struct BoxReading {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QStringList labels;
};

BoxReading Read(QWidget& box) {
    BoxReading reading;
    QAccessibleInterface* face = Accessible(&box);
    reading.role = face->role();
    reading.name = face->text(QAccessible::Name);
    for (int i = 0; i < face->childCount(); ++i)
        if (face->child(i)->role() == QAccessible::StaticText)
            reading.labels << face->child(i)->text(QAccessible::Name);
    return reading;
}

// The message is a label of the box with every line, so a screen reader reads
// it when the box opens.
TEST_F(WindowTest, TheInformationBoxOffersItsTenLinesAsOneLabel) {
    BoxReading reading;
    guard->Expect([&](QWidget& box) { reading = Read(box); });
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(guard->Seen().size(), 1u);
    EXPECT_EQ(reading.role, QAccessible::Dialog);
    EXPECT_EQ(reading.name, "Information");
    EXPECT_EQ(reading.labels, QStringList{InfoText().replace(u'\r', u'\n')});
}

struct BoxRow {
    const char* box;
    QString text;
    MessageKind kind;
    QString name;
    QString label; // the text as shown
};

void PrintTo(const BoxRow& row, std::ostream* out) {
    *out << row.box;
}

const BoxRow Boxes[] = {
    {"LaunchError", ">http://rasterlot.example.org< ist nicht ausführbar", MessageKind::Error,
     "Fehler", ">http://rasterlot.example.org< ist nicht ausführbar"},
    {"AccessMarks", "&Ja && Nein\rzweite Zeile", MessageKind::Information, "Information",
     "Ja & Nein\nzweite Zeile"},
};

class MessageBoxTest : public ::testing::TestWithParam<BoxRow> {};

TEST_P(MessageBoxTest, OffersItsMessageAsShownAsOneLabel) {
    const BoxRow& row = GetParam();
    testing::ModalBoxGuard guard;
    BoxReading reading;
    guard.Expect([&](QWidget& box) { reading = Read(box); });
    MessageDialog(row.text, row.kind);
    ASSERT_EQ(guard.Seen().size(), 1u);
    EXPECT_EQ(reading.role, QAccessible::Dialog);
    EXPECT_EQ(reading.name, row.name);
    EXPECT_EQ(reading.labels, QStringList{row.label});
}

INSTANTIATE_TEST_SUITE_P(Message, MessageBoxTest, ::testing::ValuesIn(Boxes),
                         [](const ::testing::TestParamInfo<BoxRow>& info) {
                             return std::string(info.param.box);
                         });

} // namespace
} // namespace rasterlot
