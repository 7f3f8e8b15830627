// A second baseline for the start-up benchmark on X (startup.sh): the bare
// window with one line of text. The first text makes Qt set up its fonts
// (fontconfig, FreeType, HarfBuzz), and the first label its accessibility
// bridge over D-Bus, before the window is mapped; the bare window does
// neither. Against this window the program's ratio shows what its own
// controls and artwork cost, apart from what every window with text pays.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Text"));
    window.resize(478, 293);
    QLabel label(QStringLiteral("Größe in Zentimetern"), &window);
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}
