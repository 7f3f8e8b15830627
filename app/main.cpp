// The program entry: the command line and the display first, so that neither
// --help nor a missing display needs a window; then the title from the
// executable's name, the decimal mark from the user's locale, the one window
// (with the picture named on the command line), the event loop until that
// window is closed.

#include "app/answer.h"
#include "app/command_line.h"
#include "app/start_platform.h"
#include "app/startup_guard.h"
#include "ui/decimal_mark.h"
#include "ui/toolkit/app_title.h"
#include "ui/toolkit/regional_settings.h"
#include "ui/unit_rasterlot.h"

#include <QApplication>
#include <QByteArrayList>

#include <optional>
#include <vector>

int main(int argc, char* argv[]) {
    // The caption of a box that stands in for a console (Windows, started
    // from Explorer): the title the error report has too.
    const rasterlot::StartRequest request =
        rasterlot::AnswerStartRequest(argc, argv, rasterlot::DeriveAppTitle);
    if (request.exitStatus)
        return *request.exitStatus;
    const rasterlot::CommandLine& commandLine = request.commandLine;
    const rasterlot::StartPlatform& start = request.start;

    // QApplication gets Qt's options in its own form, and the platform chosen
    // here; it keeps argc and argv for the program's lifetime.
    QByteArrayList qtArguments{QByteArray(argv[0])};
    for (const QString& argument : commandLine.qtArguments)
        qtArguments << argument.toLocal8Bit();
    if (!start.platform.isEmpty())
        qtArguments << "-platform" << start.platform.toLocal8Bit();
    std::vector<char*> qtArgv;
    for (QByteArray& argument : qtArguments)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());

    std::optional<rasterlot::StartupGuard> guard(std::in_place, start.failureIfQtCannotStart,
                                                 request.title);
    QApplication application(qtArgc, qtArgv.data());
    guard.reset();

    rasterlot::InitAppTitle(QApplication::applicationFilePath());
    // The desktop entry's name, so the desktop matches the window to the entry
    // (the X11 window class and the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("rasterlot"));
    // Before the window exists: the start-up sequence already writes numbers.
    rasterlot::ReadDecimalMark();
    rasterlot::WatchRegionalSettings();

    rasterlot::TFormRasterlot FormRasterlot;
    FormRasterlot.show();
    // The boxes' icon. Set only now: Qt sends a window's icon to the system
    // twice when the application has one while the window is created, and the
    // 256-pixel size makes that a noticeable part of the start.
    QApplication::setWindowIcon(FormRasterlot.windowIcon());
    if (!commandLine.file.isEmpty())
        FormRasterlot.OpenPictureLater(commandLine.file);
    return QApplication::exec();
}
