// The baseline of the start-up benchmarks under Wine (startup.sh) and on X
// (bench/linux/startup.sh): a bare Qt window of the main window's size, built
// and deployed as the program is, which does nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(478, 293);
    window.show();
    return QApplication::exec();
}
