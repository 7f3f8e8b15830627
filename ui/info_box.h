#pragma once
// The information box of the help button: typical resolutions for scanning and
// printing, the author line and the program version.

#include <QString>

namespace rasterlot {

// Ten lines joined by single carriage returns, no line feed, no break before the
// first or after the last; lines 2, 5 and 8 hold a single blank:
//   "Standard-Scans vom Papierbild : 300 ppi\r \rStandard-Scans vom Dia : 2000 ppi\r..."
//   "...\r \rDie Rasterlot-Autoren - rasterlot.example.org\rRasterlot Programmversion 8.1.2009"
// (line 9 is AuthorLine).
QString InfoText();

// Shows InfoText in a message dialog of the information kind with the button OK
// and returns when the user has closed it. Changes nothing else.
void ShowInfoBox();

} // namespace rasterlot
