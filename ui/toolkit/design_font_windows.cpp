#include "ui/toolkit/design_font.h"

#include <QStringList>

namespace rasterlot {

QFont DesignFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Sans Serif")});
    font.setPixelSize(11);
    return font;
}

} // namespace rasterlot
