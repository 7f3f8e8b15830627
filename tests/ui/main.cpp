// The main of the window tests: Qt's platform chosen before the application
// exists. Offscreen, so that the tests run headless and identical everywhere;
// the arm64 build's on the X server of its step, as the window runs on an ARM
// machine's desktop (RASTERLOT_TEST_PLATFORM, from the build).

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", RASTERLOT_TEST_PLATFORM);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
