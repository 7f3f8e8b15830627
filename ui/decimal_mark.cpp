#include "ui/decimal_mark.h"

#include "core/number_text.h"
#include "ui/toolkit/regional_settings.h"

namespace rasterlot {

char DecimalMarkOf(const QString& decimalPoint) {
    return DecimalMarkOf(std::string_view(decimalPoint.toStdString()));
}

void ReadDecimalMark() {
    DecimalMark = DecimalMarkOf(SystemDecimalPoint());
}

} // namespace rasterlot
