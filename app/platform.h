#pragma once
// What differs between the systems before the window opens: the command line
// as the user typed it and where the program's own lines go. Each system has
// its own source file (platform_unix.cpp, platform_windows.cpp), which
// defines everything declared here.

#include "app/start_platform.h"

#include <QString>
#include <QStringList>

namespace rasterlot {

// The environment of this process that decides the display to start on.
DisplayEnvironment ReadDisplayEnvironment();

// The command line as text, the executable first. On Windows it is read from
// the system in full, since argv holds only what the ANSI code page can:
//   rasterlot.exe "C:\Bilder\Scan 1.tif"  -> {"rasterlot.exe", "C:\Bilder\Scan 1.tif"}
QStringList ProgramArguments(int argc, char* argv[]);

enum class Stream { Out, Err };

// Writes whole lines (each ended by "\n") where the user who started the
// program reads them. Linux: stdout or stderr in the locale's encoding.
// Windows: a console (its own, or that of cmd.exe or PowerShell that started
// the program) gets the text as it is, whatever its code page; a redirected
// stream gets it in the code page its reader decodes with, the console's
// output code page (the OEM code page, 850 for German, unless changed with
// chcp); started from Explorer, with no console, the text shows in a message
// box captioned `title` (information for Out, error for Err) and the call
// returns once the user has closed it.
void WriteLines(Stream stream, const QString& text, const QString& title);

} // namespace rasterlot
