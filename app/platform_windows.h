#pragma once
// What platform_windows.cpp offers beyond platform.h, to the other Windows
// files of app/ and their tests: the console twin (console_windows.cpp) finds
// rasterlot.exe beside itself as the program finds its platform plugins; a
// test reads a pipe in the code page the program writes it in.

#include <string>

namespace rasterlot {

// The full path of the running executable, whatever its length, read from the
// system before QApplication knows it; empty where the system cannot tell:
//   "rasterlot" typed in cmd -> L"C:\\Programme\\Rasterlot\\rasterlot.com"
std::wstring ExecutablePath();

// The system's OEM code page, in which the program writes a pipe or a file
// when it has no console: the default OEM code page of the system locale,
// which the console of cmd starts with (850 where the system locale is German).
// Neither GetOEMCP(), which answers UTF-8 in a process whose manifest asks for
// it, nor the registry's OEMCP, which Wine rewrites from the locale of each
// process that starts, so that programs started side by side in one prefix
// would read each other's.
unsigned SystemOemCodePage();

} // namespace rasterlot
