#pragma once
// DecimalMark from the user's locale: read once before the main window is
// created and again when the locale changes.

#include <QString>

namespace rasterlot {

// DecimalMarkOf (core/number_text.h) for a decimal point as Qt gives it.
char DecimalMarkOf(const QString& decimalPoint);

// Sets DecimalMark from the regional settings as they stand now
// (SystemDecimalPoint: Windows' Region settings, the locale on Linux).
void ReadDecimalMark();

} // namespace rasterlot
