#include "ui/toolkit/regional_settings.h"

#include <QLocale>

namespace rasterlot {

QString SystemDecimalPoint() {
    return QLocale::system().decimalPoint();
}

void WatchRegionalSettings() {}

} // namespace rasterlot
