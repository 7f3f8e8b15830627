#pragma once
// The command line, read before any display is needed: the program's own
// options (help, version), the picture to open, and the Qt options that
// QApplication takes later.

#include <QString>
#include <QStringList>

namespace rasterlot {

struct CommandLine {
    enum class Action { Start, ShowHelp, ShowVersion, Fail };
    Action action = Action::Start;
    // The line for stderr when the arguments are wrong (Fail).
    QString failure;
    // The values of -platform and -display; empty when not given.
    QString platform;
    QString display;
    // Qt's options in the form QApplication reads: "-platform", "xcb", ...
    QStringList qtArguments;
    // The picture to open in the window, as given; empty when none is.
    QString file;
};

// The executable's file name without ".exe" or ".com" (the console twin on
// Windows), the name that messages start with:
//   ProgramName("/usr/bin/rasterlot")                   -> "rasterlot"
//   ProgramName("C:\\Programme\\Rasterlot\\rasterlot.exe") -> "rasterlot"
//   ProgramName("RASTERLOT.EXE")                        -> "RASTERLOT"
//   ProgramName("rasterlot.com")                        -> "rasterlot"
QString ProgramName(const QString& executable);

// arguments[0] is the executable as started. Qt's options take one dash or
// two, and a value after a blank or "=":
//   {"rasterlot"}                       -> Start
//   {"rasterlot", "-platform", "xcb"}   -> Start, platform "xcb"
//   {"rasterlot", "--version"}          -> ShowVersion
//   {"rasterlot", "/?"}                 -> ShowHelp, as "--help" (the Windows habit)
//   {"rasterlot", "--bogus"}            -> Fail, "rasterlot: unbekannte Option „--bogus“ ..."
//   {"rasterlot", "foto.jpg"}           -> Start, file "foto.jpg" (the file exists)
//   {"rasterlot", "fehlt.jpg"}          -> Fail, "rasterlot: die Datei „fehlt.jpg“ gibt es nicht"
// Whether the file is a picture is found out in the window, not here.
CommandLine ParseCommandLine(const QStringList& arguments);

// The German usage that --help prints, every line ended by "\n". Where Qt
// starts on a platform of its own (`ownPlatform`, "windows" on Windows), it
// names that platform instead of X11 and Wayland.
QString HelpText(const QString& programName, const QString& ownPlatform);

// "Rasterlot 8.1.2009"
QString VersionText();

} // namespace rasterlot
