// The program entry: the title from the executable's name, the one window, the
// event loop until that window is closed.

#include "ui/app_title.h"
#include "ui/unit_rasterlot.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    rasterlot::InitAppTitle(QApplication::applicationFilePath());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icons/rasterlot-32.png")));

    rasterlot::TFormRasterlot FormRasterlot;
    FormRasterlot.show();
    return QApplication::exec();
}
