// Typing centimetres key by key, as a person does: every key that leaves a
// number rewrites the field at once, and the next key goes on with the number.
// Built twice: under "." and, in the comma test program, under ",". The tables
// are written with "."; every "." stands for the decimal mark in force.

#include "core/number_text.h"
#include "core/size_model.h"
#include "tests/ui/flow_fixture.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tradiogroup.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <map>
#include <string>
#include <vector>

namespace rasterlot {
namespace {

using testing::Click;
using testing::LocaleFlowTest;
using testing::Press;
using testing::SelectAllIn;
using testing::Type;
using testing::TypeOver;

// "12.5" under "," is "12,5".
QString Marked(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLatin1Char(DecimalMark));
}

// The typed field shows the text of what the model holds: the rewrite has run.
void ExpectShowsItsValue(const TEdit& edit, std::int32_t mm) {
    EXPECT_EQ(edit.Text().toStdString(), CmText(mm));
}

struct TypedCm {
    const char* name;
    const char* keys; // typed over the selected whole text
    const char* shown;
    std::int32_t mm;
};

class KeyByKeyCentimetres : public LocaleFlowTest, public ::testing::WithParamInterface<TypedCm> {};

// Every key is checked, not only the last: after each the field already shows
// its rewritten text and the model holds its value. A box fails the test.
TEST_P(KeyByKeyCentimetres, GiveTheTypedValue) {
    const QString keys = Marked(GetParam().keys);
    for (TEdit* edit : {form->EditMMKurz, form->EditMMLang}) {
        SelectAllIn(*edit);
        for (const QChar key : keys) {
            Type(key);
            ExpectShowsItsValue(*edit,
                                edit == form->EditMMKurz ? form->Model.MmKurz : form->Model.MmLang);
        }
        EXPECT_EQ(edit->Text(), Marked(GetParam().shown));
    }
    EXPECT_EQ(form->Model.MmKurz, GetParam().mm);
    EXPECT_EQ(form->Model.MmLang, GetParam().mm);
    EXPECT_TRUE(guard->Seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Typed, KeyByKeyCentimetres,
                         ::testing::Values(TypedCm{"Twelve", "12", "12.0", 120},
                                           TypedCm{"Thirteen", "13", "13.0", 130},
                                           TypedCm{"Thirty", "30", "30.0", 300},
                                           TypedCm{"Hundred", "100", "100.0", 1000},
                                           TypedCm{"ZeroPointFive", "0.5", "0.5", 5},
                                           TypedCm{"MarkFirst", ".5", "0.5", 5},
                                           TypedCm{"TwelvePointFive", "12.5", "12.5", 125},
                                           TypedCm{"SevenPoint25TiesToEven", "7.25", "7.2", 72},
                                           TypedCm{"SevenPoint26RoundsUp", "7.26", "7.3", 73},
                                           TypedCm{"TenThousand", "12345.6", "12346.0", 123460}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocaleFlowTest, ScannenTakesTheTypedCentimetres) {
    TypeOver(*form->EditMMKurz, Marked("12.5"));
    TypeOver(*form->EditMMLang, Marked("18"));
    Press(Qt::Key_S, Qt::AltModifier);
    SizeModel expected;
    expected.MmKurz = 125;
    expected.MmLang = 180;
    expected.Dpi = 300;
    expected.Scan();
    EXPECT_EQ(form->EditPxKurz->Text().toStdString(), FormatInt(expected.PxKurz));
    EXPECT_EQ(form->EditPxLang->Text().toStdString(), FormatInt(expected.PxLang));
    EXPECT_EQ(form->Model.PxKurz, 1476);
    EXPECT_EQ(form->Model.PxLang, 2126);
}

// The caret walks both front ends take, from the table they share
// (tests/flow/caret_walks.json): after each key, the field's text, caret and
// selection.
struct CaretWalk {
    std::string name;
    QString field;
    std::vector<std::pair<QString, QString>> steps; // key, what the field shows
};

void PrintTo(const CaretWalk& walk, std::ostream* out) {
    *out << walk.name;
}

std::vector<CaretWalk> LoadCaretWalks() {
    QFile file(QStringLiteral(":/caret_walks.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<CaretWalk> walks;
    for (const QJsonValue walk : QJsonDocument::fromJson(file.readAll())["walks"].toArray()) {
        CaretWalk& to = walks.emplace_back();
        to.name = walk["name"].toString().toStdString();
        to.field = walk["field"].toString();
        for (const QJsonValue step : walk["steps"].toArray())
            to.steps.emplace_back(step[0].toString(), step[1].toString());
    }
    return walks;
}

// "12[.0]": the text "12.0", the caret at 2 and ".0" selected behind it.
QString Showing(const TEdit& edit) {
    QString shown = edit.Text();
    if (!edit.hasSelectedText())
        return shown.insert(edit.cursorPosition(), QLatin1Char('|'));
    const bool caretFirst = edit.cursorPosition() == edit.selectionStart();
    shown.insert(edit.selectionEnd(), caretFirst ? QLatin1Char(']') : QLatin1Char('}'));
    return shown.insert(edit.selectionStart(), caretFirst ? QLatin1Char('[') : QLatin1Char('{'));
}

void PressWalkKey(const QString& key) {
    static const std::map<QString, Qt::Key> named{{QStringLiteral("Backspace"), Qt::Key_Backspace},
                                                  {QStringLiteral("Delete"), Qt::Key_Delete},
                                                  {QStringLiteral("End"), Qt::Key_End},
                                                  {QStringLiteral("Home"), Qt::Key_Home}};
    if (const auto found = named.find(key); found != named.end())
        Press(found->second);
    else
        Type(Marked(key.toUtf8().constData()));
}

class CaretWalks : public LocaleFlowTest, public ::testing::WithParamInterface<CaretWalk> {};

// No box on the way, and the field shows the text of what the model holds.
TEST_P(CaretWalks, LeaveTheCaretWhereTheNextKeyGoesOn) {
    const CaretWalk& walk = GetParam();
    const std::map<QString, TEdit*> fields{{QStringLiteral("EditMMKurz"), form->EditMMKurz},
                                           {QStringLiteral("EditMMLang"), form->EditMMLang}};
    ASSERT_TRUE(fields.contains(walk.field)) << walk.field.toStdString();
    TEdit* edit = fields.at(walk.field);
    SelectAllIn(*edit);
    for (const auto& [key, shows] : walk.steps) {
        PressWalkKey(key);
        EXPECT_EQ(Showing(*edit), Marked(shows.toUtf8().constData()))
            << "after " << key.toStdString();
        ExpectShowsItsValue(*edit,
                            edit == form->EditMMKurz ? form->Model.MmKurz : form->Model.MmLang);
    }
    EXPECT_TRUE(guard->Seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CaretWalks, ::testing::ValuesIn(LoadCaretWalks()),
                         [](const auto& info) { return info.param.name; });

TEST(CaretWalkTable, IsThere) {
    EXPECT_FALSE(LoadCaretWalks().empty());
}

TEST_F(LocaleFlowTest, BackspaceOverTheWholeSelectedTextStillClearsAndReports) {
    SelectAllIn(*form->EditMMKurz);
    ExpectReport([] { Press(Qt::Key_Backspace); }, "'' ist kein gültiger Fließkommawert.");
    EXPECT_EQ(form->EditMMKurz->Text(), "");
    EXPECT_EQ(form->Model.MmKurz, 70);
}

// Left with the added tail selected ("12[.0]") leaves the selection as the
// system's edit fields do. Windows' (and Qt's offscreen platform, which keeps
// Windows' keys) put the caret one character left of where it stood; on X11
// and Wayland, as in GTK and in browsers, the selection ends at its start and
// the caret stays behind the typed digits.
TEST_F(LocaleFlowTest, LeftLeavesTheTailAsTheSystemsFieldsDo) {
    const QString platform = QGuiApplication::platformName();
    const bool windowsKeys = platform == "windows" || platform == "offscreen";
    TypeOver(*form->EditMMKurz, "12");
    Press(Qt::Key_Left);
    Type("5");
    EXPECT_EQ(form->EditMMKurz->Text(), Marked(windowsKeys ? "152.0" : "125.0"))
        << platform.toStdString();
    EXPECT_EQ(form->Model.MmKurz, windowsKeys ? 1520 : 1250);
}

TEST_F(LocaleFlowTest, PastedCentimetresAreTakenWhole) {
    testing::PasteOver(*form->EditMMKurz, Marked("12.5"));
    EXPECT_EQ(form->EditMMKurz->Text(), Marked("12.5"));
    testing::PasteOver(*form->EditMMKurz, Marked("7.25"));
    EXPECT_EQ(form->EditMMKurz->Text(), Marked("7.2"));
    EXPECT_EQ(form->Model.MmKurz, 72);
}

// The index of the first character visible at the field's left edge.
int FirstVisible(TEdit& edit) {
    edit.grab(); // lays the text out as it is painted
    return edit.cursorPositionAt(QPoint(edit.contentsRect().left() + 4, edit.height() / 2));
}

// Tab round the window: the figures are entered with their whole text selected,
// which scrolls them to their tail; once the focus has left, they show their
// first digits again ("0.97668..." rather than "...4102936").
TEST_F(LocaleFlowTest, FieldsTheFocusLeftShowTheirStart) {
    form->RadioGroupMm->Item(1)->setFocus(Qt::TabFocusReason);
    for (TEdit* figure : {form->EditPxMio, form->EditMByte}) {
        while (QApplication::focusWidget() != figure)
            Press(Qt::Key_Tab);
        ASSERT_GT(FirstVisible(*figure), 0) << "the text fits: nothing to scroll";
        Press(Qt::Key_Tab);
        EXPECT_EQ(FirstVisible(*figure), 0) << figure->Text().toStdString();
        EXPECT_FALSE(figure->hasSelectedText());
    }
    // A click away from a field that was scrolled by its caret shows its start too.
    Click(*form->EditMByte);
    Press(Qt::Key_End);
    ASSERT_GT(FirstVisible(*form->EditMByte), 0);
    Click(*form->EditPxLang);
    EXPECT_EQ(FirstVisible(*form->EditMByte), 0);
}

// A box takes the focus for a moment only: the typed field keeps its caret.
TEST_F(LocaleFlowTest, ABoxLeavesTheCaretWhereTheUserGoesOn) {
    TypeOver(*form->EditMMKurz, "12");
    Press(Qt::Key_End);
    ExpectReport([] { Type("x"); }, Marked("'12.0x'") + " ist kein gültiger Fließkommawert.");
    EXPECT_EQ(form->EditMMKurz->cursorPosition(), 5);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(form->EditMMKurz->Text(), Marked("12.0"));
}

} // namespace
} // namespace rasterlot
