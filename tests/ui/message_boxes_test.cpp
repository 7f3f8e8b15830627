// The message dialog's layout and results, the error report, the full-stop
// rule and the program title.

#include "core/failure.h"
#include "tests/ui/modal_box_guard.h"
#include "ui/message_dialog.h"
#include "ui/toolkit/app_title.h"
#include "ui/toolkit/report_failure.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace rasterlot {
namespace {

using testing::ModalBoxGuard;

// Dialog units of the message font.
struct Units {
    // Both in pixels: x is the average letter width, y the font height. The tests count a
    // horizontal unit as x / 4 and a vertical one as y / 8.
    int x, y;
};
Units UnitsOfMessageFont() {
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    // The average is taken over the 52 upper and lower case letters, and the integer division
    // drops the fraction, so expected positions rest on whole pixels.
    const int average =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
    return {average, metrics.height()};
}

// What the open box looked like, copied out so that the checks can run after it has closed. The
// four flags start at the opposite of what the first layout test expects, so a callback that did
// not run cannot pass for a good layout.
struct Layout {
    QRect client, icon, text, ok;
    QPoint outerTopLeft;
    QSize outerSize;
    QString caption;
    bool fixed = false;
    bool maximiseOrMinimise = true;
    bool modal = false;
    bool okDefault = false;
};

// Announces the box before opening it, because MessageDialog returns only once the box is closed:
// the guard's timer runs the callback in between and then presses Enter. The box must have
// children with the object names "icon", "text" and "ok", as they are dereferenced directly.
Layout ShowAndMeasure(const QString& text, MessageKind kind, MessageResult* result = nullptr) {
    ModalBoxGuard guard;
    Layout layout;
    guard.Expect([&](QWidget& box) {
        layout.client = box.rect();
        layout.icon = box.findChild<QWidget*>("icon")->geometry();
        layout.text = box.findChild<QWidget*>("text")->geometry();
        auto* ok = box.findChild<QPushButton*>("ok");
        layout.ok = ok->geometry();
        layout.okDefault = ok->isDefault();
        // The frame geometry includes the window frame and is in screen coordinates, whereas
        // rect() above is the inner area starting at 0, 0.
        layout.outerTopLeft = box.frameGeometry().topLeft();
        layout.outerSize = box.frameGeometry().size();
        layout.caption = box.windowTitle();
        // Equal minimum and maximum sizes leave the user nothing to resize.
        layout.fixed = box.minimumSize() == box.maximumSize();
        layout.maximiseOrMinimise =
            box.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
        layout.modal = box.windowModality() == Qt::ApplicationModal;
    });
    const MessageResult r = MessageDialog(text, kind);
    if (result)
        *result = r;
    return layout;
}

TEST(MessageDialogTest, IconLeftTextRightButtonCentredBelow) {
    const Units u = UnitsOfMessageFont();
    const Layout layout = ShowAndMeasure("Eine Zeile", MessageKind::Information);
    // Multiplying before dividing keeps the precision of whole pixels. With u.x = 7 the margin is
    // 56 / 4 = 14 and the gap of 10 units below is 70 / 4 = 17; dividing first would make that gap
    // 10.
    const int margin = 8 * u.x / 4, vmargin = 8 * u.y / 8;
    EXPECT_EQ(layout.icon, QRect(margin, vmargin, 32, 32));
    EXPECT_EQ(layout.text.left(), margin + 32 + 10 * u.x / 4);
    EXPECT_EQ(layout.text.top(), vmargin);
    EXPECT_EQ(layout.ok.size(), QSize(50 * u.x / 4, 14 * u.y / 8));
    EXPECT_EQ(layout.ok.top(), vmargin + 32 + 10 * u.y / 8); // the icon is taller than one line
    EXPECT_EQ(layout.ok.left(), (layout.client.width() - layout.ok.width()) / 2);
    // QRect::right() is left + width - 1, so the + 1 gives the first pixel past the text; bottom()
    // below works the same way.
    EXPECT_EQ(layout.client.width(), layout.text.right() + 1 + margin);
    EXPECT_EQ(layout.client.height(), layout.ok.bottom() + 1 + vmargin);
    EXPECT_EQ(layout.caption, "Information");
    EXPECT_TRUE(layout.fixed);
    EXPECT_FALSE(layout.maximiseOrMinimise);
    EXPECT_TRUE(layout.modal);
    EXPECT_TRUE(layout.okDefault);
}

TEST(MessageDialogTest, CentredOnThePrimaryScreenByOuterSize) {
    const Layout layout = ShowAndMeasure("Mitte", MessageKind::Error);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Screen and box are halved separately, which matters for odd sizes: a 201 pixel box on an 800
    // pixel screen starts at 400 - 100 = 300, while (800 - 201) / 2 would give 299.
    EXPECT_EQ(layout.outerTopLeft, QPoint(screen.width() / 2 - layout.outerSize.width() / 2,
                                          screen.height() / 2 - layout.outerSize.height() / 2));
    EXPECT_EQ(layout.caption, "Fehler");
}

TEST(MessageDialogTest, CarriageReturnsStartLinesAndABlankLineShowsEmpty) {
    const int line = QFontMetrics(QApplication::font("QMessageBox")).height();
    // Three carriage returns make four lines, and the second, holding just a space, must still
    // take a full line height.
    const Layout layout = ShowAndMeasure("eins\r \rdrei\rvier", MessageKind::Information);
    EXPECT_EQ(layout.text.height(), 4 * line);
}

TEST(MessageDialogTest, LongTextWrapsAtHalfTheScreenWidth) {
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    QString text;
    for (int i = 0; i < 60; ++i)
        text += "Wort ";
    const int line = QFontMetrics(QApplication::font("QMessageBox")).height();
    const Layout layout = ShowAndMeasure(text, MessageKind::Information);
    EXPECT_LE(layout.text.width(), half);
    // A line breaks only when the next word no longer fits, so the widest line falls short of the
    // limit by less than one word.
    EXPECT_GT(layout.text.width(),
              half - QFontMetrics(QApplication::font("QMessageBox")).horizontalAdvance("Wort "));
    EXPECT_GE(layout.text.height(), 2 * line);
    // With wrapped text, the text's bottom edge and not the icon's sets where the button starts.
    EXPECT_EQ(layout.ok.top(), layout.text.bottom() + 1 + 10 * UnitsOfMessageFont().y / 8);
}

TEST(MessageDialogTest, AmpersandsAreNotShownAndDoubleOnesShowOne) {
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    // The width is compared with that of the string as displayed: the single ampersand vanishes
    // and the pair shrinks to one.
    EXPECT_EQ(ShowAndMeasure("&Ab&&c", MessageKind::Information).text.width(),
              metrics.horizontalAdvance("Ab&c"));
}

TEST(MessageDialogTest, EnterAndEscGiveOkTheCloseButtonCancel) {
    // Esc counts as Ok here, although a plain QDialog rejects on it; just closing the window gives
    // Cancel.
    const std::pair<std::function<void(QWidget&)>, MessageResult> cases[] = {
        {[](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); }, MessageResult::Ok},
        {[](QWidget& box) { QTest::keyClick(&box, Qt::Key_Enter); }, MessageResult::Ok},
        {[](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); }, MessageResult::Ok},
        {[](QWidget& box) { box.findChild<QPushButton*>("ok")->click(); }, MessageResult::Ok},
        {[](QWidget& box) { box.close(); }, MessageResult::Cancel},
    };
    for (const auto& [close, expected] : cases) {
        // A fresh guard per case, so its destructor checks at the end of the round that this
        // case's box appeared.
        ModalBoxGuard guard;
        guard.Expect(close);
        EXPECT_EQ(MessageDialog("Text", MessageKind::Information), expected);
    }
}

TEST(ReportFailureTest, ShowsAnErrorBoxCaptionedWithTheTitleAndTheFullStop) {
    // Must come before the report, whose caption is the title set here.
    InitAppTitle("/usr/bin/rasterlot");
    ModalBoxGuard guard;
    guard.Expect();
    ReportFailure(Failure::divisionByZero());
    // Asserted rather than expected, because indexing an empty list below would be undefined.
    ASSERT_EQ(guard.Seen().size(), 1u);
    EXPECT_EQ(guard.Seen()[0].caption, "rasterlot");
    EXPECT_EQ(guard.Seen()[0].text, QString::fromUtf8("Fließkommadivision durch Null."));
    EXPECT_EQ(guard.Seen()[0].kind, "Error");
}

TEST(ReportFailureTest, TheActiveWindowIsActiveAgainAfterwards) {
    QWidget window;
    window.show();
    window.activateWindow();
    // Without this wait the last check would prove nothing, since the window might not have been
    // active to begin with.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ModalBoxGuard guard;
    bool windowBlocked = false;
    guard.Expect([&](QWidget&) { windowBlocked = QApplication::activeModalWidget() != &window; });
    ReportFailure(Failure::overflow());
    EXPECT_TRUE(windowBlocked);
    // Activation arrives through the event loop, so it is waited for instead of read at once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

struct FullStopCase {
    const char* message;
    const char* shown;
};

TEST(FullStopTest, AppendedAfterCodesAbove46) {
    // The last character decides. '!' (33), ')' (41), ',' (44), '-' (45) and '.' (46) stay as they
    // are, while '/' (47), ':' (58), digits and letters get a full stop. An empty message stays
    // empty.
    const FullStopCase cases[] = {
        {"Null", "Null."},  {"Wert 7", "Wert 7."}, {"Achtung:", "Achtung:."},
        {"Ende.", "Ende."}, {"Halt!", "Halt!"},    {"(x)", "(x)"},
        {"", ""},           {"Maß", "Maß."},       {"a-", "a-"},
        {"a,", "a,"},       {"a ", "a "},          {"a/", "a/."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(WithFullStop(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

TEST(AppTitleTest, DerivedFromTheExecutableName) {
    // The name runs from the last slash or backslash to the first dot after it, and letters after
    // the first become lower case: "ABC.DEF.EXE" gives "ABC", then "Abc". A dot in a folder name
    // does not count, and a name that starts with a dot leaves nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Programme\\ABC.DEF.EXE", "Abc"},
        {"abc.exe", "abc"},
        {"/usr/bin/rasterlot", "rasterlot"},
        {"/opt/RASTERLOT", "Rasterlot"},
        {"/opt/x.y/Zeta", "Zeta"},
        {"/a\\b/ÄBC.x", "Äbc"},
        {"/opt/.hidden", ""},
        {"", ""},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(DeriveAppTitle(QString::fromUtf8(path)), QString::fromUtf8(title)) << path;
}

TEST(AppTitleTest, KeptToAtMost255Characters) {
    // The 300 letter name has no dot to shorten it, so only the length limit can bring it to 255.
    EXPECT_EQ(DeriveAppTitle("/bin/" + QString(300, u'a')).size(), 255);
}

} // namespace
} // namespace rasterlot
