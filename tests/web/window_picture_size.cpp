// The window's reader of picture sizes on the files named: one line for each,
// in their order, "WIDTH HEIGHT" as Qt's readers find them in the header, or
// "refused" where the window refuses the picture (no reader knows it, or its
// size is empty), or "unreadable" where the file does not open. The
// differential test (picture_differential.mjs) holds the page's reader to it.
//   rasterlot_window_picture_size a.png b.txt   ->   640 480
//                                                     refused

#include "ui/picture_size.h"

#include <QFile>
#include <QGuiApplication>
#include <QSize>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    // The plugins are found as the window finds them: through the application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    for (int i = 1; i < argc; ++i) {
        // Opened as the window opens a picture it is given.
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::puts("unreadable");
            continue;
        }
        const QSize size = rasterlot::ReadPictureSize(file);
        if (!size.isValid() || size.isEmpty())
            std::puts("refused");
        else
            std::printf("%d %d\n", size.width(), size.height());
    }
    return 0;
}
