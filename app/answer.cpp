#include "app/answer.h"

#include "app/platform.h"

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

} // namespace rasterlot
