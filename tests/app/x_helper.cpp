// What the test of the real program on X needs from Qt, on the platform the
// environment chooses:
//   rasterlot_x_helper picture PATH FORMAT WIDTH HEIGHT   writes a picture
//   rasterlot_x_helper clipboard                          prints the clipboard's text
//   rasterlot_x_helper clear                              empties the clipboard
//   rasterlot_x_helper grab PATH [X Y WIDTH HEIGHT]        saves the screen, or that part
//                                                         of it, as PNG

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const QString command = arguments.value(1);
    if (command == "picture" && arguments.size() == 6) {
        QImage image(arguments.at(4).toInt(), arguments.at(5).toInt(), QImage::Format_RGB32);
        image.fill(QColor(120, 80, 40));
        QImageWriter writer(arguments.at(2), arguments.at(3).toLatin1());
        if (!writer.write(image)) {
            std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
            return 1;
        }
        return 0;
    }
    if (command == "clipboard" && arguments.size() == 2) {
        std::printf("%s\n", QGuiApplication::clipboard()->text().toUtf8().constData());
        return 0;
    }
    if (command == "clear" && arguments.size() == 2) {
        QGuiApplication::clipboard()->clear();
        return 0;
    }
    if (command == "grab" && (arguments.size() == 3 || arguments.size() == 7)) {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return 1;
        const QPixmap shot =
            arguments.size() == 3
                ? screen->grabWindow(0)
                : screen->grabWindow(0, arguments.at(3).toInt(), arguments.at(4).toInt(),
                                     arguments.at(5).toInt(), arguments.at(6).toInt());
        return shot.save(arguments.at(2), "PNG") ? 0 : 1;
    }
    std::fprintf(
        stderr,
        "usage: %s picture PATH FORMAT WIDTH HEIGHT | clipboard | clear | grab PATH [X Y W H]\n",
        argv[0]);
    return 2;
}
