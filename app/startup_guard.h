#pragma once
// While QApplication connects to the display: where Qt finds no platform it
// can start, it aborts after a list of its plugins and advice to reinstall.
// The guard holds Qt's messages meanwhile, writes one line instead of them
// (WriteLines: on Windows a box where there is no console, captioned `title`)
// and ends the program with status 1. Once QApplication stands, the held messages
// go out as Qt would have printed them.

#include <QString>

namespace rasterlot {

class StartupGuard {
public:
    StartupGuard(const QString& failureLine, const QString& title);
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;
};

} // namespace rasterlot
