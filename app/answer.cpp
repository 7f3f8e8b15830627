#include "app/answer.h"

#include "app/platform.h"

#include <QStringList>

namespace rasterlot {

std::optional<int> AnswerWithoutWindow(const QString& programName, const CommandLine& commandLine,
                                       const DisplayEnvironment& environment,
                                       const StartPlatform& start, const QString& title) {
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        WriteLines(Stream::Out, HelpText(programName, environment.ownPlatform), title);
        return 0;
    case CommandLine::Action::ShowVersion:
        WriteLines(Stream::Out, VersionText() + '\n', title);
        return 0;
    case CommandLine::Action::Fail:
        WriteLines(Stream::Err, commandLine.failure + '\n', title);
        return 1;
    case CommandLine::Action::Start:
        break;
    }
    if (!start.failure.isEmpty()) {
        WriteLines(Stream::Err, start.failure + '\n', title);
        return 1;
    }
    return std::nullopt;
}

StartRequest AnswerStartRequest(int argc, char* argv[],
                                QString (*titleFor)(const QString& executable)) {
    StartRequest request;
    const QStringList arguments = ProgramArguments(argc, argv);
    request.programName = ProgramName(arguments.value(0));
    request.title = titleFor(arguments.value(0));

    request.commandLine = ParseCommandLine(arguments);
    const DisplayEnvironment environment = ReadDisplayEnvironment();
    request.start = ChooseStartPlatform(request.programName, request.commandLine, environment);
    request.exitStatus = AnswerWithoutWindow(request.programName, request.commandLine, environment,
                                             request.start, request.title);
    return request;
}

} // namespace rasterlot
