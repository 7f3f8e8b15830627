#pragma once
// The answers that need no window: the help, the version, a wrong command
// line, a display that cannot be had. The program and, on Windows, its console
// twin (console_windows.cpp) give them alike.

#include "app/command_line.h"
#include "app/start_platform.h"

#include <QString>

#include <optional>

namespace rasterlot {

// Writes the answer where the user reads it (WriteLines, with `title` for the
// box that stands in for a console) and returns the exit status: 0 after the
// help or the version, 1 after a failure. Returns nothing when the window is
// to start.
std::optional<int> AnswerWithoutWindow(const QString& programName, const CommandLine& commandLine,
                                       const DisplayEnvironment& environment,
                                       const StartPlatform& start, const QString& title);

} // namespace rasterlot
