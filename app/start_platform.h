#pragma once
// Which display the program starts on, decided before QApplication tries it:
// Qt aborts with a list of its plugins where no display can be reached.

#include <QString>
#include <QStringList>

namespace rasterlot {

struct CommandLine;

// The environment that decides the platform; an empty text is an unset variable.
struct DisplayEnvironment {
    QString qpaPlatform;    // QT_QPA_PLATFORM
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
    bool waylandPluginInstalled = false;
    // The platform Qt starts on by itself, without any display variable
    // ("windows" on Windows); empty where Qt needs DISPLAY or WAYLAND_DISPLAY.
    QString ownPlatform;
    // Where Qt has a platform of its own: the platforms whose plugin Qt finds
    // (beside the program, in QT_PLUGIN_PATH, QT_QPA_PLATFORM_PLUGIN_PATH or
    // Qt's own folder), such as {"windows"}.
    QStringList platformPlugins;
};

struct StartPlatform {
    // Not empty: no display can be reached; the line for stderr.
    QString failure;
    // Not empty: the platform that QApplication is to take ("wayland" where a
    // Wayland display alone is set and Qt would try X11).
    QString platform;
    // The line for stderr should Qt still find no display it can open.
    QString failureIfQtCannotStart;
};

// What the environment (or -platform, -display) decides:
//   nothing set                -> failure "... (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt)"
//   DISPLAY=:0                 -> Qt's choice
//   WAYLAND_DISPLAY alone      -> platform "wayland"
//   QT_QPA_PLATFORM, -platform -> that platform, unchecked
//   Windows (ownPlatform)      -> Qt's choice, no display needed; a failure where
//                                 the platform's plugin is missing, before Qt
//                                 would show a box of its own in English
StartPlatform ChooseStartPlatform(const QString& programName, const CommandLine& commandLine,
                                  const DisplayEnvironment& environment);

} // namespace rasterlot
