// The main window on Wayland, run by wayland_smoke.sh under a headless Weston
// compositor: it is exposed on the wayland platform, and a close request, the
// one the compositor sends when the user closes the window, ends the event
// loop with status 0.

#include "ui/unit_rasterlot.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace rasterlot {
namespace {

TEST(WaylandWindowTest, ShownOnWaylandThenClosedEndsTheEventLoop) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    TFormRasterlot window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    // QWindow::close goes through the platform window, as the compositor's
    // request does, so the window's close event comes from Qt's Wayland side.
    QTimer::singleShot(0, &window, [&window] { window.windowHandle()->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace rasterlot

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("rasterlot"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
