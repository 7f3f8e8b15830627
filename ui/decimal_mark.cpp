#include "ui/decimal_mark.h"

#include "core/number_text.h"
#include "ui/toolkit/regional_settings.h"

namespace rasterlot {

char DecimalMarkOf(const QString& decimalPoint) {
    if (decimalPoint.size() != 1 || decimalPoint.front().unicode() > 0x7f)
        return '.';
    return static_cast<char>(decimalPoint.front().unicode());
}

void ReadDecimalMark() {
    DecimalMark = DecimalMarkOf(SystemDecimalPoint());
}

} // namespace rasterlot
