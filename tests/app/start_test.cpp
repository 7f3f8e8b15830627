// The program as a whole: it starts into its window and keeps running until
// the window is closed, and closing the window ends the event loop.

#include "tests/ui/modal_box_guard.h"
#include "ui/unit_rasterlot.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

namespace rasterlot {
namespace {

TEST(StartTest, TheProgramStartsAndRunsUntilEnded) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(RASTERLOT_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Still running after a second: it waits in its event loop.
    EXPECT_FALSE(program.waitForFinished(1000));
    EXPECT_EQ(program.state(), QProcess::Running);
    // Killed: terminate() on Windows asks the windows to close, and offscreen
    // there are none.
    program.kill();
    EXPECT_TRUE(program.waitForFinished(10000));
}

TEST(StartTest, ClosingTheWindowEndsTheEventLoop) {
    testing::ModalBoxGuard guard;
    TFormRasterlot window;
    window.show();
    QTimer::singleShot(50, &window, [&window] { window.close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace rasterlot
