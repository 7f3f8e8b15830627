#include "ui/toolkit/design_font.h"

namespace rasterlot {

QFont DesignFont() {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    return font;
}

} // namespace rasterlot
