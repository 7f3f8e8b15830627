#include "tests/ui/window_fixture.h"

#include <QApplication>

void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "x=" << rect.x() << " y=" << rect.y() << " w=" << rect.width()
         << " h=" << rect.height();
}

void PrintTo(const QSize& size, std::ostream* out) {
    *out << "w=" << size.width() << " h=" << size.height();
}

void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "x=" << point.x() << " y=" << point.y();
}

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
