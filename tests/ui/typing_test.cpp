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

struct Shown {
    const char* text;
    int caret;
    int selected; // characters selected behind the caret
};

struct Walk {
    const char* name;
    const char* typed; // over the selected whole text, then Backspace after Backspace
    std::vector<Shown> afterEachBackspace;
};

class BackspaceWalk : public LocaleFlowTest, public ::testing::WithParamInterface<Walk> {};

// Backspace from the end steps back through the number: no box, no jump in
// magnitude, and what the rewrite added is selected for the next key.
TEST_P(BackspaceWalk, StepsBackThroughTheNumber) {
    TEdit& edit = *form->EditMMKurz;
    TypeOver(edit, Marked(GetParam().typed));
    Press(Qt::Key_End);
    for (const Shown& step : GetParam().afterEachBackspace) {
        Press(Qt::Key_Backspace);
        EXPECT_EQ(edit.Text(), Marked(step.text));
        EXPECT_EQ(edit.cursorPosition(), step.caret) << step.text;
        EXPECT_EQ(edit.selectedText().size(), step.selected) << step.text;
        ExpectShowsItsValue(edit, form->Model.MmKurz);
    }
    EXPECT_TRUE(guard->Seen().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BackspaceWalk,
    ::testing::Values(
        Walk{"TwelvePointFive",
             "12.5",
             {{"12.0", 3, 1}, {"12.0", 2, 2}, {"1.0", 1, 2}, {"0.0", 0, 3}}},
        // The mark goes with its decimals: never "70.0".
        Walk{"SevenPointZero", "7", {{"7.0", 2, 1}, {"7.0", 1, 2}, {"0.0", 0, 3}}},
        Walk{"Hundred",
             "100",
             {{"100.0", 4, 1}, {"100.0", 3, 2}, {"10.0", 2, 2}, {"1.0", 1, 2}, {"0.0", 0, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocaleFlowTest, AfterTheWalkADigitReplacesTheWholeText) {
    TypeOver(*form->EditMMKurz, "1");
    Press(Qt::Key_Backspace);
    Type(Marked("4.5"));
    EXPECT_EQ(form->EditMMKurz->Text(), Marked("4.5"));
    EXPECT_EQ(form->Model.MmKurz, 45);
}

TEST_F(LocaleFlowTest, BackspaceOverTheWholeSelectedTextStillClearsAndReports) {
    SelectAllIn(*form->EditMMKurz);
    ExpectReport([] { Press(Qt::Key_Backspace); }, "'' ist kein gültiger Fließkommawert.");
    EXPECT_EQ(form->EditMMKurz->Text(), "");
    EXPECT_EQ(form->Model.MmKurz, 70);
}

struct Edit {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys; // after "12" typed
    const char* shown;
    std::int32_t mm;
};

class EditKeys : public LocaleFlowTest, public ::testing::WithParamInterface<Edit> {};

// Delete, the arrow keys and Home work as in any edit field.
TEST_P(EditKeys, WorkAsInAnyField) {
    TypeOver(*form->EditMMKurz, "12");
    for (const auto& [key, modifiers] : GetParam().keys)
        Press(key, modifiers);
    EXPECT_EQ(form->EditMMKurz->Text(), Marked(GetParam().shown));
    EXPECT_EQ(form->Model.MmKurz, GetParam().mm);
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeys,
    ::testing::Values(
        Edit{"HomeThenDigit", {{Qt::Key_Home, None}, {Qt::Key_3, None}}, "312.0", 3120},
        Edit{"HomeThenDelete", {{Qt::Key_Home, None}, {Qt::Key_Delete, None}}, "2.0", 20},
        Edit{"LeftThenDigit", {{Qt::Key_Left, None}, {Qt::Key_5, None}}, "152.0", 1520},
        Edit{"DeleteTheAddedTail", {{Qt::Key_Delete, None}}, "12.0", 120},
        Edit{"EndThenDigit", {{Qt::Key_End, None}, {Qt::Key_6, None}}, "12.1", 121}),
    [](const auto& info) { return std::string(info.param.name); });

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
