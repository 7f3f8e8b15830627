#include "tests/ui/window_fixture.h"

#include <QApplication>

namespace rasterlot::testing {

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

void Type(const QString& text) {
    QTest::keyClicks(static_cast<QWidget*>(nullptr), text);
}

bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void WindowTest::SetUp() {
    guard = std::make_unique<ModalBoxGuard>();
    form = std::make_unique<TFormRasterlot>();
    ASSERT_TRUE(ShowActive(*form));
}

void WindowTest::TearDown() {
    form.reset();
    guard.reset();
}

} // namespace rasterlot::testing
