#pragma once
// The running main window as a user sees it, and the user's ways of entering
// text: what the fields and marks show, what the model holds, typing and
// pasting over a field's selected text, and a trace of the handlers that ran.

#include "tests/ui/window_fixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace rasterlot {

class TEdit;

namespace testing {

// The seven field texts and the two marks.
struct Screen {
    QString mmKurz, mmLang, pxKurz, pxLang, pxMio, mByte, dpi;
    int markMm = -1, markPx = -1;
    bool operator==(const Screen&) const = default;
};
Screen ScreenOf(const TFormRasterlot& form);
void PrintTo(const Screen& screen, std::ostream* out);

// The values of the size model.
struct Values {
    int mmKurz = 0, mmLang = 0, pxKurz = 0, pxLang = 0, dpi = 0;
    float pxMio = 0.0f;
    bool operator==(const Values&) const = default;
};
Values ValuesOf(const TFormRasterlot& form);
void PrintTo(const Values& values, std::ostream* out);

// What the window shows and holds after start-up with "." as decimal mark.
Screen StartScreen();
Values StartValues();

// Clicks into `edit` (the caret lands, nothing is selected) and selects its
// whole text with Ctrl+A, as a mouse user does before typing over it.
void SelectAllIn(TEdit& edit);
// Selects the whole text of `edit`, then types `text` key by key.
void TypeOver(TEdit& edit, const QString& text);
// Selects the whole text of `edit` and pastes `text` over it with Ctrl+V: one
// change event for the whole text.
void PasteOver(TEdit& edit, const QString& text);
// Clicks the left mouse button in the middle of `widget`.
void Click(QWidget& widget);

// Wraps every bound handler of the window; each run adds its name, and for the
// handlers of one side the mark of that side when it started: "EditMMKurzChange@1".
// The figure fields, which have no handler, show up as "EditPxMio" and "EditMByte"
// when a write changes them.
class HandlerTrace {
public:
    explicit HandlerTrace(TFormRasterlot& form);
    std::vector<std::string> runs;

private:
    void Wrap(TNotifyEvent& event, std::string name, std::function<int()> mark);
};

// The window test with the decimal mark and the default locale pinned and reset
// around each test, and the program's title set (the caption of error reports).
class FlowTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `action`, which must raise exactly one error report, and expects its
    // caption AppTitle and its text `message`.
    void ExpectReport(const std::function<void()>& action, const QString& message);

    bool markFromLocale_ = false;
    char startMark_ = '.'; // the pinned mark, unless it is read from the locale

private:
    QLocale savedDefault_;
};

// The window test started as the program starts: the decimal mark read from the
// process's locale (the comma tests run under de_DE), not pinned to ".".
class LocaleFlowTest : public FlowTest {
protected:
    LocaleFlowTest() { markFromLocale_ = true; }
};

} // namespace testing
} // namespace rasterlot
