#include "ui/toolkit/design_font.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace rasterlot {

QFont DesignFont() {
    // A family that is not installed is not left to Qt's matching: on a system
    // without it Qt takes the first face it knows, which may be a symbol font.
    QFont font = QGuiApplication::font();
    for (const QString& family :
         {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")}) {
        if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            break;
        }
    }
    font.setPixelSize(11);
    return font;
}

} // namespace rasterlot
