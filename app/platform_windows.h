#pragma once
// What platform_windows.cpp offers beyond platform.h, to the other Windows
// files of app/: the console twin (console_windows.cpp) finds rasterlot.exe
// beside itself as the program finds its platform plugins.

#include <string>

namespace rasterlot {

// The full path of the running executable, whatever its length, read from the
// system before QApplication knows it; empty where the system cannot tell:
//   "rasterlot" typed in cmd -> L"C:\\Programme\\Rasterlot\\rasterlot.com"
std::wstring ExecutablePath();

} // namespace rasterlot
