#include "app/platform.h"
#include "app/start_platform.h"

#include <QFileInfo>
#include <QLibraryInfo>

#include <cstdio>

namespace rasterlot {

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void WriteLines(Stream stream, const QString& text, const QString& /*title*/) {
    std::FILE* file = stream == Stream::Out ? stdout : stderr;
    std::fputs(text.toLocal8Bit().constData(), file);
    std::fflush(file);
}

DisplayEnvironment ReadDisplayEnvironment() {
    DisplayEnvironment environment;
    environment.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    environment.display = qEnvironmentVariable("DISPLAY");
    environment.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    environment.waylandPluginInstalled = QFileInfo::exists(
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so");
    return environment;
}

} // namespace rasterlot
