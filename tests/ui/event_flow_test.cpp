// The window at work beyond the flow's table of cases (event_table_test.cpp):
// what it shows at first sight, a failing start, the caret and the keys of
// typing, the access keys and the focus. "." is the decimal mark throughout.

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
using testing::Press;
using testing::Screen;
using testing::ScreenOf;
using testing::StartScreen;
using testing::TypeOver;

// ---- Start-up ----------------------------------------------------------------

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

// ---- The two buttons by their access keys -----------------------------------------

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
