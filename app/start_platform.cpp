#include "app/start_platform.h"

#include "app/command_line.h"

namespace rasterlot {

StartPlatform ChooseStartPlatform(const QString& programName, const CommandLine& commandLine,
                                  const DisplayEnvironment& environment) {
    StartPlatform start;
    const QString noDisplay = programName + ": keine grafische Oberfläche gefunden (%1)";
    // Where Qt has a platform of its own (Windows), it shows a box in English
    // when the plugin is missing: the program says so itself, first. Unless
    // -platformpluginpath names a folder of Qt's to look in.
    const bool checkPlugin =
        !environment.ownPlatform.isEmpty() &&
        !commandLine.qtArguments.contains(QStringLiteral("-platformpluginpath"));
    const auto pluginFound = [&environment](const QString& platform) {
        return environment.platformPlugins.contains(platform.section(u':', 0, 0).toLower());
    };
    // A platform chosen by the user is tried as it is: offscreen and the like
    // need no display at all.
    if (!commandLine.platform.isEmpty()) {
        start.failureIfQtCannotStart =
            QStringLiteral("%1: die Qt-Plattform „%2“ (-platform) lässt sich nicht starten")
                .arg(programName, commandLine.platform);
        if (checkPlugin && !pluginFound(commandLine.platform))
            start.failure = start.failureIfQtCannotStart;
        return start;
    }
    if (!environment.qpaPlatform.isEmpty()) {
        start.failureIfQtCannotStart =
            QStringLiteral("%1: die Qt-Plattform „%2“ (QT_QPA_PLATFORM) lässt sich nicht starten")
                .arg(programName, environment.qpaPlatform);
        if (checkPlugin && !pluginFound(environment.qpaPlatform))
            start.failure = start.failureIfQtCannotStart;
        return start;
    }
    // Qt's own platform needs no display variable; it fails only when its
    // plugin beside the program is missing or broken.
    if (!environment.ownPlatform.isEmpty()) {
        start.failureIfQtCannotStart =
            QStringLiteral("%1: die Qt-Plattform „%2“ lässt sich nicht starten (fehlt der "
                           "Ordner „platforms“ neben dem Programm?)")
                .arg(programName, environment.ownPlatform);
        if (checkPlugin && !pluginFound(environment.ownPlatform))
            start.failure = start.failureIfQtCannotStart;
        return start;
    }

    const QString x11 = commandLine.display.isEmpty() ? environment.display : commandLine.display;
    const QString& wayland = environment.waylandDisplay;
    if (x11.isEmpty() && wayland.isEmpty()) {
        start.failure = noDisplay.arg("DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt");
        return start;
    }
    if (!x11.isEmpty()) {
        // Qt tries X11 wherever a display is named, after Wayland in a Wayland
        // session; it fails only when X11 failed too.
        start.failureIfQtCannotStart =
            noDisplay.arg(QStringLiteral("die X-Anzeige „%1“ lässt sich nicht öffnen").arg(x11));
        return start;
    }
    // Only Wayland: Qt would try X11 alone outside a Wayland session.
    if (!environment.waylandPluginInstalled) {
        start.failure = noDisplay.arg(
            QStringLiteral(
                "für die Wayland-Anzeige „%1“ fehlt Qts Wayland-Plugin, Paket qt6-wayland")
                .arg(wayland));
        return start;
    }
    start.platform = QStringLiteral("wayland");
    start.failureIfQtCannotStart = noDisplay.arg(
        QStringLiteral("die Wayland-Anzeige „%1“ lässt sich nicht öffnen").arg(wayland));
    return start;
}

} // namespace rasterlot
