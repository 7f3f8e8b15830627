// Renders the real main window, shown as at start-up, to a PNG file:
//   rasterlot_render_window out.png
// Runs offscreen unless a platform is chosen; QT_SCALE_FACTOR scales it.

#include "ui/toolkit/app_title.h"
#include "ui/unit_rasterlot.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.png\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    rasterlot::InitAppTitle(QApplication::applicationFilePath());
    rasterlot::TFormRasterlot window;
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
