#pragma once
// DecimalMark from the user's locale: read once before the main window is
// created and again when the locale changes.

#include <QString>

namespace rasterlot {

// The decimal mark for a locale's decimal point: the point itself when it is
// exactly one ASCII character, "." otherwise (number texts hold one byte there).
//   DecimalMarkOf(",")      -> ','
//   DecimalMarkOf(".")      -> '.'
//   DecimalMarkOf("")       -> '.'
//   DecimalMarkOf(",,")     -> '.'
//   DecimalMarkOf("\u066B") -> '.'   (the Arabic decimal separator)
char DecimalMarkOf(const QString& decimalPoint);

// Sets DecimalMark from the regional settings as they stand now
// (SystemDecimalPoint: Windows' Region settings, the locale on Linux).
void ReadDecimalMark();

} // namespace rasterlot
