// The window at work, driven as a user drives it: start-up values, typing into
// the fields, choosing presets, the two conversion buttons, and every failure
// seen through the error report. "." is the decimal mark throughout.

#include "core/number_text.h"
#include "tests/ui/flow_fixture.h"
#include "texts/web_settings.h"
#include "ui/decimal_mark.h"
#include "ui/toolkit/app_title.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tradiogroup.h"

#include <QApplication>
#include <QScreen>
#include <optional>

namespace rasterlot {
namespace {

using testing::Click;
using testing::FlowTest;
using testing::HandlerTrace;
using testing::PasteOver;
using testing::Press;
using testing::Screen;
using testing::ScreenOf;
using testing::SelectAllIn;
using testing::StartScreen;
using testing::StartValues;
using testing::Type;
using testing::TypeOver;
using testing::Values;
using testing::ValuesOf;

using Trace = std::vector<std::string>;

// ---- Start-up ----------------------------------------------------------------

TEST_F(FlowTest, StartsOnSevenByTenCentimetresScannedAt300Ppi) {
    EXPECT_EQ(ScreenOf(*form), StartScreen());
    EXPECT_EQ(ValuesOf(*form), StartValues());
    EXPECT_EQ(form->BitBtn_iNet->Caption(), QString::fromUtf8(WebAddress));
    EXPECT_EQ(form->Image1->Hint(), QString::fromUtf8(WebAddress));
}

TEST_F(FlowTest, NoPlaceholderReachesTheScreen) {
    // What a window shows the moment it becomes visible.
    struct FirstSight : QObject {
        TFormRasterlot* window = nullptr;
        std::optional<Screen> screen;
        QString link, hint;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == window && event->type() == QEvent::Show && !screen) {
                screen = ScreenOf(*window);
                link = window->BitBtn_iNet->Caption();
                hint = window->Image1->Hint();
            }
            return false;
        }
    } sight;
    TFormRasterlot window;
    sight.window = &window;
    window.installEventFilter(&sight);
    window.show();
    ASSERT_TRUE(sight.screen.has_value());
    EXPECT_EQ(sight.screen, std::optional<Screen>(StartScreen()));
    EXPECT_EQ(sight.link, QString::fromUtf8(WebAddress));
    EXPECT_EQ(sight.hint, QString::fromUtf8(WebAddress));
}

TEST_F(FlowTest, FieldsShowTheirTextFromTheStartAndTheTypedFieldKeepsTheCaretBehindTheTyping) {
    // A 49-pixel field holds only the first digits of "0.976687014102936".
    for (TEdit* figure : {form->EditPxMio, form->EditMByte})
        EXPECT_EQ(figure->cursorPosition(), 0);
    TypeOver(*form->EditPxKurz, "5");
    EXPECT_EQ(form->EditPxKurz->cursorPosition(), 1);
    EXPECT_TRUE(form->EditPxMio->Text().startsWith("0.0059"))
        << form->EditPxMio->Text().toStdString();
    EXPECT_EQ(form->EditPxMio->cursorPosition(), 0);
    TypeOver(*form->EditMMKurz, "9");
    // "9" typed, ".0" added and selected: the next key replaces it.
    EXPECT_EQ(form->EditMMKurz->cursorPosition(), 1);
    EXPECT_EQ(form->EditMMKurz->selectedText(), ".0");
}

struct StartFailure {
    const char* name;
    const char* startResolution;
    const char* message;
    int dpi; // stored before the failing step
};

class FailingStart : public FlowTest, public ::testing::WithParamInterface<StartFailure> {};

// A failure skips the rest of the start-up sequence and is reported while the
// window is hidden; then the window is centred and shown as usual.
TEST_P(FailingStart, IsReportedWhileHiddenThenTheWindowShows) {
    TFormRasterlot window(nullptr, QString::fromUtf8(GetParam().startResolution));
    std::optional<bool> visibleDuringReport;
    guard->Expect([&](QWidget&) { visibleDuringReport = window.isVisible(); });
    window.show();
    ASSERT_EQ(guard->Seen().size(), 1u);
    EXPECT_EQ(guard->Seen()[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(guard->Seen()[0].caption, AppTitle());
    EXPECT_EQ(visibleDuringReport, false);
    EXPECT_TRUE(window.isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window.frameGeometry().left(), (screen.width() - window.frameGeometry().width()) / 2);

    // Step 1 ran; nothing after the failing step did.
    EXPECT_EQ(window.EditMMKurz->Text(), "7.0");
    EXPECT_EQ(window.EditMMLang->Text(), "10.0");
    EXPECT_EQ(window.Model.Dpi, GetParam().dpi);
    EXPECT_EQ(window.Model.PxKurz, 0);
    EXPECT_NE(window.BitBtn_iNet->Caption(), QString::fromUtf8(WebAddress));
}

INSTANTIATE_TEST_SUITE_P(
    StartResolution, FailingStart,
    ::testing::Values(StartFailure{"NoNumber", "abc", "'abc' ist kein gültiger Integerwert.", 0},
                      StartFailure{"Empty", "", "'' ist kein gültiger Integerwert.", 0},
                      // 70 mm at this resolution is beyond the 32-bit range of pixels
                      StartFailure{"ScanOutOfRange", "2147483647",
                                   "Fehler bei Fließkommaoperation.", 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Centimetre fields ---------------------------------------------------------

TEST_F(FlowTest, ANineTypedOverTheShortSideIsRewrittenOnceAndEndsTheNesting) {
    HandlerTrace trace(*form);
    TypeOver(*form->EditMMKurz, "9");
    // The typed text, then the rewrite "9.0" once more; the long side is already 10.0.
    EXPECT_EQ(trace.runs, (Trace{"EditMMKurzChange@1", "EditMMKurzChange@-1"}));
    Screen expected = StartScreen();
    expected.mmKurz = "9.0";
    expected.markMm = -1;
    EXPECT_EQ(ScreenOf(*form), expected);
    EXPECT_EQ(form->Model.MmKurz, 90);
}

TEST_F(FlowTest, AOneTypedOverTheSelectedTextBecomesOnePointZeroAtOnce) {
    SelectAllIn(*form->EditMMLang);
    Press(Qt::Key_1);
    EXPECT_EQ(form->EditMMLang->Text(), "1.0");
    EXPECT_EQ(form->Model.MmLang, 10);
}

TEST_F(FlowTest, EnteringByTabSelectsTheTextAndTypingReplacesIt) {
    form->RadioGroupMm->Item(1)->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab); // to the long side
    Press(Qt::Key_2);
    EXPECT_EQ(form->EditMMLang->Text(), "2.0");
    Press(Qt::Key_Tab); // to the short side
    Press(Qt::Key_3);
    EXPECT_EQ(form->EditMMKurz->Text(), "3.0");
    EXPECT_EQ(form->Model.MmKurz, 30);
    EXPECT_EQ(form->Model.MmLang, 20);
}

struct Keys {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys; // into the short side, "7.0"
    const char* text;
    int mm;
};

// Every keystroke that leaves a number rewrites the field with one decimal.
class KeyByKey : public FlowTest, public ::testing::WithParamInterface<Keys> {};

TEST_P(KeyByKey, RewritesTheShortSideAfterEveryKey) {
    Click(*form->EditMMKurz);
    for (const auto& [key, modifiers] : GetParam().keys)
        Press(key, modifiers);
    EXPECT_EQ(form->EditMMKurz->Text(), GetParam().text);
    EXPECT_EQ(form->Model.MmKurz, GetParam().mm);
    EXPECT_EQ(form->EditMMLang->Text(), "10.0");
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyByKey,
    ::testing::Values(
        Keys{"HomeThen1", {{Qt::Key_Home, None}, {Qt::Key_1, None}}, "17.0", 170},
        Keys{"EndThen6RoundsUp", {{Qt::Key_End, None}, {Qt::Key_6, None}}, "7.1", 71},
        Keys{"EndThen5TiesToEven", {{Qt::Key_End, None}, {Qt::Key_5, None}}, "7.0", 70},
        Keys{"BackspaceLeavesSevenPoint",
             {{Qt::Key_End, None}, {Qt::Key_Backspace, None}},
             "7.0",
             70},
        Keys{"DecimalReplaced",
             {{Qt::Key_End, None}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_4, None}},
             "7.4",
             74},
        Keys{"OneThenTwoOverTheSelection",
             {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_1, None}, {Qt::Key_2, None}},
             "12.0",
             120}),
    [](const auto& info) { return std::string(info.param.name); });

struct Pasted {
    const char* name;
    const char* text;
    const char* shown;
    int mm;
};

// A whole text at once: stored in whole millimetres and shown with one decimal.
class PastedCentimetres : public FlowTest, public ::testing::WithParamInterface<Pasted> {};

TEST_P(PastedCentimetres, AreShownWithOneDecimal) {
    HandlerTrace trace(*form);
    PasteOver(*form->EditMMKurz, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(form->EditMMKurz->Text(), GetParam().shown);
    EXPECT_EQ(form->Model.MmKurz, GetParam().mm);
    EXPECT_LE(trace.runs.size(), 3u); // the nesting ends on its own
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PastedCentimetres,
    ::testing::Values(Pasted{"Tenths", "12.5", "12.5", 125},
                      Pasted{"HundredthsTieToEven", "7.25", "7.2", 72},
                      Pasted{"Blanks", " 8 ", "8.0", 80}, Pasted{"LoneMark", ".", "0.0", 0},
                      Pasted{"Exponent", "1E2", "100.0", 1000},
                      Pasted{"Negative", "-0.5", "-0.5", -5},
                      // From 10000 cm on the text keeps five digits: one more refresh
                      Pasted{"TenThousandCentimetres", "12345.6", "12346.0", 123460},
                      Pasted{"ExponentText", "99999.9", "1E5", 1000000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, TenThousandCentimetresEndAfterOneMoreRefresh) {
    HandlerTrace trace(*form);
    PasteOver(*form->EditMMKurz, "12345.6");
    // The typed text stores 123456 mm; its rewrite "12346.0" stores 123460 and
    // rewrites nothing.
    EXPECT_EQ(trace.runs, (Trace{"EditMMKurzChange@1", "EditMMKurzChange@-1"}));
    EXPECT_EQ(form->Model.MmKurz, 123460);
}

TEST_F(FlowTest, TypingAPresetSizeKeyByKeyMarksItAndItsClickStoresTheSame) {
    // 2.4 x 3.6 cm: the first digit over the selection, then the decimal over the last one.
    TypeOver(*form->EditMMKurz, "2");
    Press(Qt::Key_End);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_4);
    TypeOver(*form->EditMMLang, "3");
    HandlerTrace trace(*form);
    Press(Qt::Key_End);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_6);
    EXPECT_EQ(trace.runs, (Trace{"EditMMLangChange@-1", "RadioGroupMmClick@0"}));
    EXPECT_EQ(form->RadioGroupMm->ItemIndex(), 0);
    EXPECT_EQ(form->EditMMKurz->Text(), "2.4");
    EXPECT_EQ(form->EditMMLang->Text(), "3.6");
    EXPECT_EQ(form->Model.MmKurz, 24);
    EXPECT_EQ(form->Model.MmLang, 36);
}

// ---- Presets -------------------------------------------------------------------

TEST_F(FlowTest, ChoosingPosterWritesItsSizeAndLeavesTheDigitalSide) {
    HandlerTrace trace(*form);
    Click(*form->RadioGroupMm->Item(5));
    // The mark is set before the fields are written.
    EXPECT_EQ(trace.runs,
              (Trace{"RadioGroupMmClick@5", "EditMMKurzChange@5", "EditMMLangChange@5"}));
    Screen expected = StartScreen();
    expected.mmKurz = "20.0";
    expected.mmLang = "30.0";
    expected.markMm = 5;
    EXPECT_EQ(ScreenOf(*form), expected);
    Values values = StartValues();
    values.mmKurz = 200;
    values.mmLang = 300;
    EXPECT_EQ(ValuesOf(*form), values);
}

TEST_F(FlowTest, ChoosingTheMarkedItemAgainRaisesNothing) {
    HandlerTrace trace(*form);
    Click(*form->RadioGroupMm->Item(1));
    EXPECT_TRUE(trace.runs.empty());
    EXPECT_EQ(ScreenOf(*form), StartScreen());
}

TEST_F(FlowTest, ChoosingADigitalPresetWritesPixelsAndFigures) {
    Click(*form->RadioGroupPx->Item(0));
    Screen expected = StartScreen();
    expected.pxKurz = "480";
    expected.pxLang = "640";
    expected.pxMio = "0.307200014591217";
    expected.mByte = "0.921600043773651";
    expected.markPx = 0;
    EXPECT_EQ(ScreenOf(*form), expected);
    EXPECT_EQ(form->Model.PxMio, 0.3072f);
}

TEST_F(FlowTest, Typing1024BesideA768MarksXgaAndTheFieldsStay) {
    TypeOver(*form->EditPxKurz, "768");
    HandlerTrace trace(*form);
    TypeOver(*form->EditPxLang, "1024");
    // Each key refreshes the digital side; the last one matches the preset, whose
    // click handler stores the same values and rewrites nothing.
    const Trace key{"EditPxLangChange@-1", "EditPxMio", "EditMByte"};
    Trace expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), key.begin(), key.end());
    expected.insert(expected.end(),
                    {"EditPxLangChange@-1", "RadioGroupPxClick@3", "EditPxMio", "EditMByte"});
    EXPECT_EQ(trace.runs, expected);
    EXPECT_EQ(form->RadioGroupPx->ItemIndex(), 3);
    EXPECT_EQ(form->EditPxKurz->Text(), "768");
    EXPECT_EQ(form->EditPxLang->Text(), "1024");
    EXPECT_EQ(form->EditPxMio->Text(), "0.786432027816772");
    EXPECT_EQ(form->Model.PxKurz, 768);
    EXPECT_EQ(form->Model.PxLang, 1024);
    EXPECT_EQ(form->EditMMKurz->Text(), "7.0");
}

TEST_F(FlowTest, TypingAwayFromAPresetRemovesItsMark) {
    Click(*form->RadioGroupPx->Item(2));
    ASSERT_EQ(form->RadioGroupPx->ItemIndex(), 2);
    TypeOver(*form->EditPxKurz, "5");
    EXPECT_EQ(form->RadioGroupPx->ItemIndex(), -1);
    EXPECT_EQ(form->EditPxKurz->Text(), "5");
    EXPECT_EQ(form->EditPxLang->Text(), "800");
    EXPECT_EQ(form->EditPxMio->Text(), "0.00400000018998981");
}

// ---- Resolution and the two buttons ----------------------------------------------

TEST_F(FlowTest, ATypedResolutionChangesNothingVisibleUntilScannen) {
    HandlerTrace trace(*form);
    TypeOver(*form->EditDpi, "600");
    EXPECT_EQ(trace.runs, (Trace{"EditDpiChange", "EditDpiChange", "EditDpiChange"}));
    Screen expected = StartScreen();
    expected.dpi = "600";
    EXPECT_EQ(ScreenOf(*form), expected);
    EXPECT_EQ(form->Model.Dpi, 600);
    EXPECT_EQ(form->Model.PxKurz, 827);

    Click(*form->ButtonCMPx);
    expected.pxKurz = "1654";
    expected.pxLang = "2362";
    expected.pxMio = "3.90674805641174";
    expected.mByte = "11.7202441692352";
    EXPECT_EQ(ScreenOf(*form), expected);
}

TEST_F(FlowTest, TheResolutionFieldKeepsExactlyWhatWasTyped) {
    PasteOver(*form->EditDpi, "  150");
    Click(*form->ButtonPxCm);
    EXPECT_EQ(form->EditDpi->Text(), "  150");
    EXPECT_EQ(form->Model.Dpi, 150);
}

TEST_F(FlowTest, AltDPrintsAndAltSScansWithoutMovingTheFocus) {
    TypeOver(*form->EditDpi, "150");
    HandlerTrace trace(*form);
    Press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(form->EditMMKurz->Text(), "14.0"); // 827 px at 150 ppi
    EXPECT_EQ(form->EditMMLang->Text(), "20.0"); // 1181 px
    EXPECT_EQ(form->RadioGroupMm->ItemIndex(), -1);
    Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(form->EditPxKurz->Text(), "827");
    EXPECT_EQ(form->EditPxLang->Text(), "1181");
    EXPECT_EQ(QApplication::focusWidget(), form->EditDpi);
    EXPECT_EQ(trace.runs.front(), "ButtonPxCmClick");
    EXPECT_EQ(std::count(trace.runs.begin(), trace.runs.end(), "ButtonCMPxClick"), 1);
}

TEST_F(FlowTest, DruckenAfterAPresetGivesItsPrintedSizeAndMarksAnAnalogPreset) {
    // 1181 x 827 px is the scan of 7 x 10 cm at 300 ppi: printing it gives it back.
    Click(*form->RadioGroupMm->Item(4));
    HandlerTrace trace(*form);
    Click(*form->ButtonPxCm);
    // The mark first: its click refreshes the fields before the outer refresh would.
    EXPECT_EQ(trace.runs, (Trace{"ButtonPxCmClick", "RadioGroupMmClick@1", "EditMMKurzChange@1",
                                 "EditMMLangChange@1"}));
    EXPECT_EQ(form->RadioGroupMm->ItemIndex(), 1);
    EXPECT_EQ(form->EditMMKurz->Text(), "7.0");
    EXPECT_EQ(form->EditMMLang->Text(), "10.0");
}

TEST_F(FlowTest, ScannenToAPresetMarksItBeforeTheFieldsAndWritesTheFiguresLast) {
    // 4.8 x 6.4 cm at 254 ppi are 480 x 640 pixels.
    TypeOver(*form->EditDpi, "254");
    TypeOver(*form->EditMMKurz, "4");
    Press(Qt::Key_End);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_8);
    TypeOver(*form->EditMMLang, "6");
    Press(Qt::Key_End);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Press(Qt::Key_4);
    HandlerTrace trace(*form);
    Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(trace.runs, (Trace{"ButtonCMPxClick", "RadioGroupPxClick@0", "EditPxKurzChange@0",
                                 "EditPxLangChange@0", "EditPxMio", "EditMByte"}));
    EXPECT_EQ(form->RadioGroupPx->ItemIndex(), 0);
    EXPECT_EQ(form->EditPxKurz->Text(), "480");
    EXPECT_EQ(form->EditPxLang->Text(), "640");
    EXPECT_EQ(form->EditPxMio->Text(), "0.307200014591217");
}

// ---- Failures ------------------------------------------------------------------

// The failing field and its text on the screen, as members.
using FormField = TEdit* TFormRasterlot::*;
using ScreenText = QString Screen::*;

struct Typed {
    const char* name;
    FormField field;
    ScreenText shown;
    const char* text; // pasted over the whole field at once
    const char* message;
};

// The handler stops at the failing step: the field keeps the typed text, the
// model its last valid value, every other field its text.
class TypedFailure : public FlowTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(TypedFailure, IsReportedAndNothingElseChanges) {
    TEdit& field = *(form.get()->*GetParam().field);
    const QString typed = QString::fromUtf8(GetParam().text);
    Screen expected = ScreenOf(*form);
    const Values values = ValuesOf(*form);

    ExpectReport([&] { PasteOver(field, typed); }, QString::fromUtf8(GetParam().message));

    expected.*GetParam().shown = typed;
    EXPECT_EQ(ScreenOf(*form), expected);
    EXPECT_EQ(ValuesOf(*form), values);

    // The next valid text is taken as usual.
    PasteOver(field, "2");
    EXPECT_NE(field.Text(), typed);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TypedFailure,
    ::testing::Values(Typed{"EmptyCentimetres", &TFormRasterlot::EditMMKurz, &Screen::mmKurz, "",
                            "'' ist kein gültiger Fließkommawert."},
                      Typed{"CommaUnderDot", &TFormRasterlot::EditMMKurz, &Screen::mmKurz, "7,5",
                            "'7,5' ist kein gültiger Fließkommawert."},
                      Typed{"TabAfterNumber", &TFormRasterlot::EditMMLang, &Screen::mmLang, "7\t",
                            "'7\t' ist kein gültiger Fließkommawert."},
                      Typed{"CentimetresOutOfRange", &TFormRasterlot::EditMMLang, &Screen::mmLang,
                            "1E999", "Fehler bei Fließkommaoperation."},
                      Typed{"CentimetresOverflow", &TFormRasterlot::EditMMKurz, &Screen::mmKurz,
                            "1E4932", "Überlauf bei Fließkommaoperation."},
                      Typed{"EmptyPixels", &TFormRasterlot::EditPxLang, &Screen::pxLang, "",
                            "'' ist kein gültiger Integerwert."},
                      Typed{"PixelsNoNumber", &TFormRasterlot::EditPxKurz, &Screen::pxKurz, "12a",
                            "'12a' ist kein gültiger Integerwert."},
                      Typed{"PixelsBeyondInt32", &TFormRasterlot::EditPxKurz, &Screen::pxKurz,
                            "2147483648", "'2147483648' ist kein gültiger Integerwert."},
                      Typed{"EmptyResolution", &TFormRasterlot::EditDpi, &Screen::dpi, "",
                            "'' ist kein gültiger Integerwert."},
                      Typed{"ResolutionWithDecimals", &TFormRasterlot::EditDpi, &Screen::dpi,
                            "300.5", "'300.5' ist kein gültiger Integerwert."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, ClearingAFieldKeyByKeyReportsTheEmptyText) {
    SelectAllIn(*form->EditPxKurz);
    ExpectReport([&] { Press(Qt::Key_Delete); }, "'' ist kein gültiger Integerwert.");
    EXPECT_EQ(form->EditPxKurz->Text(), "");
    EXPECT_EQ(form->Model.PxKurz, 827);
    EXPECT_EQ(form->EditPxMio->Text(), StartScreen().pxMio);
    EXPECT_EQ(form->EditMByte->Text(), StartScreen().mByte);
    Type("9");
    EXPECT_EQ(form->EditPxKurz->Text(), "9");
    EXPECT_EQ(form->Model.PxKurz, 9);
}

TEST_F(FlowTest, DruckenAtZeroPpiIsADivisionByZeroAndTheCentimetresStay) {
    TypeOver(*form->EditDpi, "0");
    ExpectReport([&] { Click(*form->ButtonPxCm); }, "Fließkommadivision durch Null.");
    Screen expected = StartScreen();
    expected.dpi = "0";
    EXPECT_EQ(ScreenOf(*form), expected);
    Values values = StartValues();
    values.dpi = 0;
    EXPECT_EQ(ValuesOf(*form), values);
}

TEST_F(FlowTest, DruckenAtZeroPpiOfZeroPixelsIsAnInvalidOperation) {
    TypeOver(*form->EditPxKurz, "0");
    TypeOver(*form->EditDpi, "0");
    ExpectReport([&] { Press(Qt::Key_D, Qt::AltModifier); }, "Fehler bei Fließkommaoperation.");
    EXPECT_EQ(form->EditMMKurz->Text(), "7.0");
    EXPECT_EQ(form->Model.MmKurz, 70);
}

TEST_F(FlowTest, ScannenBeyondTheIntegerRangeStopsBeforeAnythingIsStored) {
    PasteOver(*form->EditDpi, "2147483647");
    ExpectReport([&] { Press(Qt::Key_S, Qt::AltModifier); }, "Fehler bei Fließkommaoperation.");
    Screen expected = StartScreen();
    expected.dpi = "2147483647";
    EXPECT_EQ(ScreenOf(*form), expected);
    EXPECT_EQ(form->Model.PxKurz, 827);
    // The next operation starts clean.
    TypeOver(*form->EditDpi, "150");
    Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(form->EditPxKurz->Text(), "413");
}

TEST_F(FlowTest, TypingIntoOneSideRewritesTheOtherFieldLeftInvalid) {
    ExpectReport([&] { PasteOver(*form->EditMMLang, "x"); },
                 "'x' ist kein gültiger Fließkommawert.");
    TypeOver(*form->EditMMKurz, "9");
    EXPECT_EQ(form->EditMMKurz->Text(), "9.0");
    EXPECT_EQ(form->EditMMLang->Text(), "10.0");
    EXPECT_EQ(form->Model.MmLang, 100);
}

// ---- The decimal mark from a locale's decimal point ------------------------------

TEST(DecimalMarkOf, TakesOneAsciiCharacterAndOtherwiseAPoint) {
    const std::pair<QString, char> cases[] = {
        {".", '.'},  {",", ','},      {"", '.'},
        {",,", '.'}, {"\u066B", '.'}, // Arabic decimal separator: no single byte
    };
    for (const auto& [point, mark] : cases)
        EXPECT_EQ(DecimalMarkOf(point), mark) << point.toStdString();
}

} // namespace
} // namespace rasterlot
