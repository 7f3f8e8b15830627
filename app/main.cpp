// The program entry: the title from the executable's name, the decimal mark
// from the user's locale, the one window, the event loop until that window is
// closed.

#include "ui/app_title.h"
#include "ui/decimal_mark.h"
#include "ui/unit_rasterlot.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    rasterlot::InitAppTitle(QApplication::applicationFilePath());
    // The desktop entry's name, so the desktop matches the window to the entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("rasterlot"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icons/rasterlot-32.png")));
    // Before the window exists: the start-up sequence already writes numbers.
    rasterlot::ReadDecimalMark();

    rasterlot::TFormRasterlot FormRasterlot;
    FormRasterlot.show();
    return QApplication::exec();
}
