#pragma once
// A shown, active main window for tests, and key helpers that deliver keys the
// way the window system does: to the window that has the keyboard focus.

#include "tests/ui/modal_box_guard.h"
#include "ui/unit_rasterlot.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Places and sizes as a failing expectation prints them ("x=8 y=16 w=151
// h=21"), not as the bytes GoogleTest shows of a type it does not know. Qt's
// types live in the global namespace, where GoogleTest looks for these.
void PrintTo(const QRect& rect, std::ostream* out);
void PrintTo(const QSize& size, std::ostream* out);
void PrintTo(const QPoint& point, std::ostream* out);

namespace rasterlot::testing {

// Sends a key press and release to the focused window.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types `text` key by key into the focused window.
void Type(const QString& text);
// Shows `window`, makes it active and waits until it is.
bool ShowActive(QWidget& window);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Created in SetUp and shown (FormShow runs). Boxes are caught by guard.
    std::unique_ptr<ModalBoxGuard> guard;
    std::unique_ptr<TFormRasterlot> form;
};

} // namespace rasterlot::testing
