#include "ui/toolkit/design_font.h"

#include <QStringList>

namespace rasterlot {

QFont DesignFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")});
    font.setPixelSize(11);
    return font;
}

} // namespace rasterlot
