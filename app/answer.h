#pragma once
// The answers that need no window: the help, the version, a wrong command
// line, a display that cannot be had. The program and, on Windows, its console
// twin (console_windows.cpp) give them alike.

#include "app/command_line.h"
#include "app/start_platform.h"

#include <QString>

#include <optional>

namespace rasterlot {

// What the user asked for at start, read before any window.
struct StartRequest {
    // The executable's name, which messages start with (ProgramName).
    QString programName;
    // The caption of a box that stands in for a console.
    QString title;
    CommandLine commandLine;
    StartPlatform start;
    // Set when the answer needed no window and is written: the exit status.
    std::optional<int> exitStatus;
};

// The start of both mains, the program's and its console twin's: reads the
// command line (ProgramArguments, ParseCommandLine) and the display
// (ReadDisplayEnvironment, ChooseStartPlatform), takes the title from
// `titleFor` the executable as started, and gives the answer that needs no
// window (AnswerWithoutWindow), if any.
StartRequest AnswerStartRequest(int argc, char* argv[],
                                QString (*titleFor)(const QString& executable));

// Writes the answer where the user reads it (WriteLines, with `title` for the
// box that stands in for a console) and returns the exit status: 0 after the
// help or the version, 1 after a failure. Returns nothing when the window is
// to start.
std::optional<int> AnswerWithoutWindow(const QString& programName, const CommandLine& commandLine,
                                       const DisplayEnvironment& environment,
                                       const StartPlatform& start, const QString& title);

} // namespace rasterlot
