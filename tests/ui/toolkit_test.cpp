// The toolkit's event semantics on a tiny form of their own: when events fire,
// how often, and where a failure is caught.

#include "core/failure.h"
#include "tests/ui/modal_box_guard.h"
#include "tests/ui/window_fixture.h"
#include "ui/toolkit/app_title.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tform.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tradiogroup.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace rasterlot {
namespace {

using testing::ModalBoxGuard;
using testing::Press;
using testing::ShowActive;
using testing::Type;

// The failing handlers throw this text without a full stop; the box is expected to show "kaputt."
// with one added.
Failure Broken() {
    return Failure(FailureKind::Conversion, "kaputt");
}

// The tab order runs edit, other, group, button, and a test relies on Tab going from edit to
// other; the image is given no place in it.
struct TinyForm : TForm {
    TinyForm() {
        resize(300, 200);
        edit = new TEdit(this);
        edit->SetBounds(8, 8, 80, 21);
        edit->SetTabOrder(0);
        other = new TEdit(this);
        other->SetBounds(100, 8, 80, 21);
        other->SetTabOrder(1);
        group = new TRadioGroup(this);
        group->SetBounds(8, 40, 150, 100);
        group->SetTabOrder(2);
        group->SetItems({"a", "b", "c"});
        button = new TBitBtn(this);
        button->SetBounds(180, 40, 100, 25);
        button->SetTabOrder(3);
        // The ampersand makes G the access key, which the button test sends as Alt+G.
        button->SetCaption("&Go");
        image = new TImage(this);
        image->SetBounds(180, 100, 40, 40);
    }
    TEdit* edit;
    TEdit* other;
    TRadioGroup* group;
    TBitBtn* button;
    TImage* image;
};

class ToolkitTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, since keys and focus need the
    // window shown and active.
    void SetUp() override { ASSERT_TRUE(ShowActive(form)); }
    // Declared before the form, so it is in place while the form is built and still there when the
    // form is destroyed.
    ModalBoxGuard guard;
    TinyForm form;
    std::vector<QString> log;
};

TEST_F(ToolkitTest, WritingTheSameTextRaisesNothing) {
    form.edit->SetText("12");
    form.edit->OnChange = [this](TObject*) { log.push_back("change"); };
    form.edit->SetText("12");
    EXPECT_TRUE(log.empty());
}

TEST_F(ToolkitTest, WritingAnotherTextRaisesOnceAndTheHandlerEndsBeforeTheWriteReturns) {
    form.edit->OnChange = [this](TObject* sender) {
        EXPECT_EQ(sender, form.edit);
        log.push_back("handler sees " + form.edit->Text());
    };
    form.edit->SetText("7.0");
    log.push_back("write returned");
    // A handler run later from the event loop would put "write returned" first.
    EXPECT_EQ(log, (std::vector<QString>{"handler sees 7.0", "write returned"}));
}

TEST_F(ToolkitTest, NestedWriteFromTheHandlerEndsOnEqualText) {
    // The handler rewrites its own field, as a refresh does; the second write
    // finds the text equal and the nesting ends.
    form.edit->OnChange = [this](TObject*) {
        log.push_back(form.edit->Text());
        form.edit->SetText("9.0");
    };
    // The write of "9" logs "9"; the handler then writes "9.0", whose own event logs "9.0" and
    // writes "9.0" again, which is equal, so nothing more fires.
    form.edit->SetText("9");
    EXPECT_EQ(log, (std::vector<QString>{"9", "9.0"}));
    EXPECT_EQ(form.edit->Text(), "9.0");
}

TEST_F(ToolkitTest, FailureInChangeHandlerOfAWriteIsReportedAndTheWriterGoesOn) {
    // The caption checked below is expected to come from this path: the directory and the ending
    // .bin fall away, which leaves "Rasterlot".
    InitAppTitle("/opt/rasterlot/Rasterlot.bin");
    guard.Expect();
    form.edit->OnChange = [](TObject*) { throw Broken(); };
    // The failure stops inside SetText, unlike in the group's SetItemIndex, where it reaches the
    // caller.
    EXPECT_NO_THROW(form.edit->SetText("x"));
    log.push_back("writer goes on");
    ASSERT_EQ(guard.Seen().size(), 1u);
    EXPECT_EQ(guard.Seen()[0].text, "kaputt.");
    EXPECT_EQ(guard.Seen()[0].caption, "Rasterlot");
    EXPECT_EQ(guard.Seen()[0].kind, "Error");
    EXPECT_EQ(form.edit->Text(), "x");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ToolkitTest, EveryUserEditRaisesOnce) {
    form.edit->setFocus(Qt::MouseFocusReason);
    form.edit->OnChange = [this](TObject*) { log.push_back(form.edit->Text()); };
    Type("12");
    Press(Qt::Key_Backspace);
    form.edit->selectAll();
    Press(Qt::Key_Delete);
    // Two typed keys, a Backspace and the deletion of the selection make four edits, each logged
    // with the text it left.
    EXPECT_EQ(log, (std::vector<QString>{"1", "12", "1", ""}));
}

TEST_F(ToolkitTest, FailureInChangeHandlerOfATypedKeyIsReported) {
    guard.Expect();
    form.edit->setFocus(Qt::MouseFocusReason);
    form.edit->OnChange = [](TObject*) { throw Broken(); };
    Type("a");
    EXPECT_EQ(guard.Seen().size(), 1u);
    EXPECT_EQ(form.edit->Text(), "a");
}

TEST_F(ToolkitTest, TabSelectsTheWholeTextAndAClickSelectsNothing) {
    form.edit->SetText("123");
    form.other->SetText("456");
    form.edit->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.other);
    EXPECT_EQ(form.other->selectedText(), "456");

    // The click too brings the focus into a field that holds text, so the way the focus arrives,
    // not its arrival, decides about the selection.
    QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_EQ(QApplication::focusWidget(), form.edit);
    EXPECT_EQ(form.edit->selectedText(), "");
}

TEST_F(ToolkitTest, SettingTheMarkedIndexRaisesNothing) {
    form.group->SetItemIndex(1);
    form.group->OnClick = [this](TObject*) { log.push_back("click"); };
    form.group->SetItemIndex(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ToolkitTest, SettingAnotherIndexMarksItAndClicksAtOnce) {
    form.group->OnClick = [this](TObject* sender) {
        EXPECT_EQ(sender, form.group);
        log.push_back(QString::number(form.group->ItemIndex()));
    };
    form.group->SetItemIndex(2);
    log.push_back("set returned");
    EXPECT_EQ(log, (std::vector<QString>{"2", "set returned"}));
    EXPECT_TRUE(form.group->Item(2)->isChecked());
}

TEST_F(ToolkitTest, FailureInClickRaisedBySettingPassesIntoTheSetter) {
    form.group->OnClick = [](TObject*) { throw Broken(); };
    // No box is expected here: a click raised by code hands its failure to that code. The mark is
    // set before the handler runs, so index 0 stays.
    EXPECT_THROW(form.group->SetItemIndex(0), Failure);
    EXPECT_EQ(form.group->ItemIndex(), 0);
    EXPECT_TRUE(guard.Seen().empty());
}

TEST_F(ToolkitTest, MinusOneRemovesTheMarkAndRaisesNothing) {
    // An item is marked first, otherwise -1 would change nothing and the test would prove nothing.
    form.group->SetItemIndex(1);
    form.group->OnClick = [this](TObject*) { log.push_back("click"); };
    form.group->SetItemIndex(-1);
    EXPECT_EQ(form.group->ItemIndex(), -1);
    for (int i = 0; i < form.group->Count(); ++i)
        EXPECT_FALSE(form.group->Item(i)->isChecked()) << i;
    EXPECT_TRUE(log.empty());
}

TEST_F(ToolkitTest, UserChoiceOfAnUnmarkedItemClicksAndOfTheMarkedItemNothing) {
    form.group->SetItemIndex(0);
    form.group->OnClick = [this](TObject*) {
        log.push_back(QString::number(form.group->ItemIndex()));
    };
    QTest::mouseClick(form.group->Item(2), Qt::LeftButton, {}, QPoint(6, 10));
    // The second click lands on the item just marked: it must neither log again nor take the mark
    // off.
    QTest::mouseClick(form.group->Item(2), Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_EQ(log, (std::vector<QString>{"2"}));
    EXPECT_TRUE(form.group->Item(2)->isChecked());
    EXPECT_FALSE(form.group->Item(0)->isChecked());
    Press(Qt::Key_Space); // the focused, marked item again
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(form.group->Item(2)->isChecked());
}

TEST_F(ToolkitTest, FailureInClickOfAUserChoiceIsReported) {
    guard.Expect();
    form.group->OnClick = [](TObject*) { throw Broken(); };
    QTest::mouseClick(form.group->Item(1), Qt::LeftButton, {}, QPoint(6, 10));
    EXPECT_EQ(guard.Seen().size(), 1u);
    // The choice outlives the failure, because the mark was already set when the handler threw.
    EXPECT_EQ(form.group->ItemIndex(), 1);
}

TEST_F(ToolkitTest, ButtonIsPressedByMouseEnterSpaceAndAccessKey) {
    form.button->OnClick = [this](TObject* sender) {
        EXPECT_EQ(sender, form.button);
        log.push_back("click");
    };
    QTest::mouseClick(form.button, Qt::LeftButton);
    form.button->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter);
    Press(Qt::Key_Space);
    // The focus moves to the edit first, so Alt+G must work from another control and leave the
    // focus there.
    form.edit->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_G, Qt::AltModifier);
    // Five presses: mouse, Return, Enter, Space and Alt+G. Return and Enter are separate key codes
    // in Qt, so both are sent.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(QApplication::focusWidget(), form.edit);
}

TEST_F(ToolkitTest, FailureInButtonAndImageClicksIsReported) {
    guard.Expect();
    guard.Expect();
    form.button->OnClick = [](TObject*) { throw Broken(); };
    form.image->OnClick = [](TObject*) { throw Broken(); };
    QTest::mouseClick(form.button, Qt::LeftButton);
    QTest::mouseClick(form.image, Qt::LeftButton);
    EXPECT_EQ(guard.Seen().size(), 2u);
}

TEST(FormShowTest, RunsOnceWhileHiddenThenCentresAndShows) {
    ModalBoxGuard guard;
    TinyForm form;
    std::vector<bool> visibleDuringShow;
    form.OnShow = [&](TObject* sender) {
        EXPECT_EQ(sender, &form);
        visibleDuringShow.push_back(form.isVisible());
    };
    form.show();
    form.hide();
    form.show();
    // The single entry shows that the second show() raises nothing, and its false that the handler
    // ran before the window became visible.
    EXPECT_EQ(visibleDuringShow, std::vector<bool>{false});
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = form.frameGeometry();
    // Half of the leftover space goes before the frame: on a screen 800 wide a frame of 300 starts
    // at 250, and one wider than the screen starts at 0 instead of a negative position.
    EXPECT_EQ(outer.left(), std::max(0, (screen.width() - outer.width()) / 2));
    EXPECT_EQ(outer.top(), std::max(0, (screen.height() - outer.height()) / 2));
}

TEST(FormShowTest, FailureIsReportedBeforeTheWindowIsVisibleAndTheWindowShowsAfterwards) {
    ModalBoxGuard guard;
    TinyForm form;
    // Starts as true so that the check below fails if the callback never ran.
    bool visibleWhileReported = true;
    guard.Expect([&](QWidget&) { visibleWhileReported = form.isVisible(); });
    form.OnShow = [](TObject*) { throw Broken(); };
    form.show();
    EXPECT_EQ(guard.Seen().size(), 1u);
    EXPECT_FALSE(visibleWhileReported);
    EXPECT_TRUE(form.isVisible());
}

} // namespace
} // namespace rasterlot
