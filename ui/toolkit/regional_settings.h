#pragma once
// The user's regional settings as the system keeps them: the decimal
// separator, and the system's notice that the user has changed them. Each
// system has its own source file (regional_settings_windows.cpp,
// regional_settings_unix.cpp for the others).

#include <QString>

namespace rasterlot {

// The decimal-separator item of the user's regional settings as it stands now.
// Windows: Region > Additional settings > Decimal symbol, read afresh on each
// call. Elsewhere: Qt's system locale (LC_ALL, LC_NUMERIC, LANG on Linux).
QString SystemDecimalPoint();

// From now on a change of the regional settings reaches every top-level window
// as a QEvent::LocaleChange. Windows announces it to every window as
// WM_SETTINGCHANGE "intl", which Qt does not pass on; elsewhere the system has
// no such notice and an event sent to the application reaches the windows
// through Qt, so there is nothing to do.
void WatchRegionalSettings();

} // namespace rasterlot
