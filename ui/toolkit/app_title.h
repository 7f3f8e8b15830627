#pragma once
// The program's title, derived once from its executable's file name; the
// caption of the error report.

#include <QString>

namespace rasterlot {

// Strips everything through the last "/" or "\", cuts at the first ".", turns
// every character but the first into lower case, keeps at most 255 characters:
//   DeriveAppTitle("C:\\Programme\\ABC.DEF.EXE") -> "Abc"
//   DeriveAppTitle("/usr/bin/abc.exe")            -> "abc"
//   DeriveAppTitle("/usr/bin/rasterlot")          -> "rasterlot"
QString DeriveAppTitle(const QString& executablePath);

// Sets the title from the executable's path; called once at start-up.
void InitAppTitle(const QString& executablePath);
// The title; empty until InitAppTitle ran.
const QString& AppTitle();

} // namespace rasterlot
