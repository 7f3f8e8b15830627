// Focus and keys in the main window: the tab walk, arrow keys, access keys.

#include "tests/ui/window_fixture.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tgroupbox.h"
#include "ui/toolkit/tradiogroup.h"

#include <QApplication>

namespace rasterlot {
namespace {

using testing::Press;
using testing::Type;
using testing::WindowTest;

class KeyboardTest : public WindowTest {
protected:
    // The focus after each of `count` presses of `key`.
    std::vector<QWidget*> Walk(int count, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        std::vector<QWidget*> visited;
        for (int i = 0; i < count; ++i) {
            Press(key, modifiers);
            visited.push_back(QApplication::focusWidget());
        }
        return visited;
    }
    std::vector<QWidget*> Cycle(std::initializer_list<QWidget*> marks) {
        TFormRasterlot& f = *form;
        std::vector<QWidget*> cycle;
        auto it = marks.begin();
        cycle.push_back(*it++); // the marked analog item, if any
        cycle.insert(cycle.end(), {f.EditMMLang, f.EditMMKurz});
        cycle.push_back(*it); // the marked digital item, if any
        cycle.insert(cycle.end(), {f.EditPxMio, f.EditMByte, f.EditPxLang, f.EditPxKurz, f.EditDpi,
                                   f.ButtonCMPx, f.ButtonPxCm, f.BitBtn1, f.BitBtn_iNet});
        std::erase(cycle, nullptr);
        return cycle;
    }
    static std::vector<QWidget*> Rotated(std::vector<QWidget*> v, int by) {
        std::rotate(v.begin(), v.begin() + by, v.end());
        return v;
    }
    static std::vector<QWidget*> Reversed(std::vector<QWidget*> v) {
        std::reverse(v.begin(), v.end());
        return v;
    }
    int clicksScan = 0, clicksPrint = 0;
    void CountButtonClicks() {
        form->ButtonCMPx->OnClick = [this](TObject*) { ++clicksScan; };
        form->ButtonPxCm->OnClick = [this](TObject*) { ++clicksPrint; };
    }
};

TEST_F(KeyboardTest, FirstFocusIsTheMarkedAnalogItem) {
    EXPECT_EQ(QApplication::focusWidget(), form->RadioGroupMm->Item(1));
}

TEST_F(KeyboardTest, TabAndShiftTabRunTheCycle) {
    const std::vector<QWidget*> cycle = Cycle({form->RadioGroupMm->Item(1), nullptr});
    ASSERT_EQ(cycle.size(), 12u);
    EXPECT_EQ(Walk(12, Qt::Key_Tab), Rotated(cycle, 1));
    EXPECT_EQ(Walk(12, Qt::Key_Backtab), Reversed(Rotated(cycle, 0)));
    EXPECT_EQ(Walk(12, Qt::Key_Tab, Qt::ShiftModifier).front(), cycle.back());
}

TEST_F(KeyboardTest, AMarkedDigitalItemJoinsTheCycle) {
    form->RadioGroupPx->SetItemIndex(3);
    const std::vector<QWidget*> cycle =
        Cycle({form->RadioGroupMm->Item(1), form->RadioGroupPx->Item(3)});
    ASSERT_EQ(cycle.size(), 13u);
    EXPECT_EQ(Walk(13, Qt::Key_Tab), Rotated(cycle, 1));
    EXPECT_EQ(Walk(13, Qt::Key_Backtab), Reversed(cycle));
}

TEST_F(KeyboardTest, AGroupWithoutMarkIsPassedOver) {
    form->EditMMLang->setFocus(Qt::MouseFocusReason);
    form->RadioGroupMm->SetItemIndex(-1);
    const std::vector<QWidget*> cycle = Cycle({nullptr, nullptr});
    ASSERT_EQ(cycle.size(), 11u);
    EXPECT_EQ(Walk(11, Qt::Key_Tab), Rotated(cycle, 1));
    EXPECT_EQ(Walk(11, Qt::Key_Backtab), Reversed(cycle));
}

TEST_F(KeyboardTest, ArrowKeysMoveAmongSiblingsOutsideEditFields) {
    // Among the items of a group from an unmarked one, wrapping within the
    // group: the focus moves, the mark stays.
    TRadioGroup& mm = *form->RadioGroupMm;
    mm.Item(0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Walk(2, Qt::Key_Up),
              (std::vector<QWidget*>{mm.Item(mm.Count() - 1), mm.Item(mm.Count() - 2)}));
    EXPECT_EQ(Walk(1, Qt::Key_Left), std::vector<QWidget*>{mm.Item(mm.Count() - 3)});
    EXPECT_EQ(mm.ItemIndex(), 1);
    // Buttons and the edit field in the resolution box.
    form->ButtonCMPx->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Walk(1, Qt::Key_Left), std::vector<QWidget*>{form->EditDpi});
    // In an edit field the arrows move the caret.
    EXPECT_EQ(Walk(2, Qt::Key_Right), (std::vector<QWidget*>{form->EditDpi, form->EditDpi}));
    // From the link button onto the group boxes, its siblings.
    form->BitBtn_iNet->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Walk(2, Qt::Key_Right), (std::vector<QWidget*>{form->BoxMM, form->BoxPixel}));
}

// As the platform's radio buttons: an arrow from the marked item marks the
// item it moves onto, and the group's click applies that size.
TEST_F(KeyboardTest, ArrowKeysFromTheMarkedItemMarkThePresetTheyMoveOnto) {
    TRadioGroup& mm = *form->RadioGroupMm;
    const auto shown = [this] {
        return std::vector<QString>{form->EditMMKurz->Text(), form->EditMMLang->Text()};
    };
    // The focus starts on the marked "Abzug (7 x 10 cm)".
    EXPECT_EQ(Walk(1, Qt::Key_Down), std::vector<QWidget*>{mm.Item(2)});
    EXPECT_EQ(mm.ItemIndex(), 2);
    EXPECT_EQ(shown(), (std::vector<QString>{"9.0", "13.0"}));
    EXPECT_EQ(Walk(1, Qt::Key_Right), std::vector<QWidget*>{mm.Item(3)});
    EXPECT_EQ(shown(), (std::vector<QString>{"10.0", "15.0"}));
    EXPECT_EQ(Walk(3, Qt::Key_Up), (std::vector<QWidget*>{mm.Item(2), mm.Item(1), mm.Item(0)}));
    EXPECT_EQ(Walk(1, Qt::Key_Left), std::vector<QWidget*>{mm.Item(mm.Count() - 1)});
    EXPECT_EQ(mm.ItemIndex(), mm.Count() - 1);
    EXPECT_EQ(shown(), (std::vector<QString>{"30.0", "45.0"}));
    // The digital list alike, its fields long side first.
    TRadioGroup& px = *form->RadioGroupPx;
    px.SetItemIndex(px.Count() - 1);
    px.Item(px.Count() - 1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Walk(1, Qt::Key_Down), std::vector<QWidget*>{px.Item(0)});
    EXPECT_EQ(px.ItemIndex(), 0);
    EXPECT_EQ((std::vector<QString>{form->EditPxLang->Text(), form->EditPxKurz->Text()}),
              (std::vector<QString>{"640", "480"}));
}

TEST_F(KeyboardTest, AltAccessKeysPressTheButtonsWithoutMovingTheFocus) {
    CountButtonClicks();
    form->EditMMKurz->setFocus(Qt::MouseFocusReason);
    const QString before = form->EditMMKurz->Text();
    Press(Qt::Key_S, Qt::AltModifier);
    Press(Qt::Key_D, Qt::AltModifier);
    Press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(clicksScan, 1);
    EXPECT_EQ(clicksPrint, 2);
    EXPECT_EQ(QApplication::focusWidget(), form->EditMMKurz);
    EXPECT_EQ(form->EditMMKurz->Text(), before);
}

TEST_F(KeyboardTest, PlainAccessKeysWorkOnButtonsAndRadioItemsOnly) {
    CountButtonClicks();
    // The focus starts on a radio item.
    Press(Qt::Key_S);
    EXPECT_EQ(clicksScan, 1);
    EXPECT_EQ(QApplication::focusWidget(), form->RadioGroupMm->Item(1));
    form->BitBtn1->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_D);
    EXPECT_EQ(clicksPrint, 1);
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
}

TEST_F(KeyboardTest, APlainSInAnEditFieldIsText) {
    CountButtonClicks();
    form->EditDpi->OnChange = nullptr; // only where the keys go matters here
    form->EditDpi->setFocus(Qt::MouseFocusReason);
    form->EditDpi->end(false);
    Type("sd");
    EXPECT_EQ(form->EditDpi->Text(), "300sd");
    EXPECT_EQ(clicksScan + clicksPrint, 0);
}

TEST_F(KeyboardTest, EnterAndSpacePressTheFocusedButton) {
    int help = 0;
    form->BitBtn1->OnClick = [&](TObject*) { ++help; };
    form->BitBtn1->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    Press(Qt::Key_Space);
    EXPECT_EQ(help, 2);
}

TEST_F(KeyboardTest, EnteringAFieldByTabSelectsItsText) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->EditMMLang);
    EXPECT_EQ(form->EditMMLang->selectedText(), form->EditMMLang->Text());
    Type("5");
    EXPECT_EQ(form->EditMMLang->Text(), "5.0"); // the field's handler rewrites it at once
}

} // namespace
} // namespace rasterlot
