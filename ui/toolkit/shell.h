#pragma once
// The desktop shell's "open this with the action registered for its kind",
// for a web address the user's default browser. Each system has its own
// source file (shell_windows.cpp, shell_unix.cpp for the others).

#include <QString>

namespace rasterlot {

// The shell's answer for a target it could not find.
constexpr int ShellNotFound = 2;
// The shell's answers from 0 to this one are refusals; above it, success.
constexpr int ShellLastRefusal = 32;

// Opens `target` and returns the shell's answer: above 32 it was opened,
// ShellNotFound (2) when there is no such file or nothing to open it with.
// Windows: ShellExecuteW, owned by the program's main window, no verb (the
// default action), the texts as given; its answer unchanged.
// Elsewhere: a target with a scheme opens as that URL, any other as a file
// (relative to `directory` when one is given), through QDesktopServices,
// never through a command line; `parameters` and `showCommand` have no
// counterpart there. Answers 42 when the desktop took it and 2 when it did
// not, the file does not exist or the target is no valid URL.
int ShellOpen(const QString& target, const QString& parameters, const QString& directory,
              int showCommand);

} // namespace rasterlot
