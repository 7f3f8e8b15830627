// rasterlot.com, the console twin of rasterlot.exe, as devenv.com stands
// beside devenv.exe. cmd and PowerShell start a program with a window without
// waiting for it and without its exit status; typed as "rasterlot", the twin
// comes first (.COM before .EXE in PATHEXT). It gives the answers that need no
// window in its console, with their status, from the same code as the program
// (answer.cpp), and starts rasterlot.exe beside it for anything else, without
// waiting for the window.

#include "app/answer.h"
#include "app/platform.h"
#include "app/platform_windows.h"
#include "texts/window_texts.h"

#include <QString>

#include <optional>
#include <string>

#include <windows.h>

namespace rasterlot {
namespace {

// The command line after the program's own name, exactly as typed, so that
// rasterlot.exe splits it as the twin did. The name ends where
// CommandLineToArgvW ends it: at the closing quote, else at a blank or tab.
std::wstring ArgumentsAsTyped(const wchar_t* line) {
    const wchar_t* rest = line;
    if (*rest == L'"') {
        ++rest;
        while (*rest != L'\0' && *rest != L'"')
            ++rest;
        if (*rest == L'"')
            ++rest;
    } else {
        while (*rest != L'\0' && *rest != L' ' && *rest != L'\t')
            ++rest;
    }
    return rest;
}

// Starts the window program beside the twin with the same arguments and
// returns at once: the window is the user's until they close it.
int StartWindowProgram(const QString& programName, const QString& title) {
    std::wstring program = ExecutablePath();
    const std::wstring::size_type dot = program.rfind(L'.');
    program = (dot == std::wstring::npos ? program : program.substr(0, dot)) + L".exe";
    std::wstring line = L"\"" + program + L"\"" + ArgumentsAsTyped(GetCommandLineW());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process) == 0) {
        WriteLines(Stream::Err,
                   QStringLiteral("%1: „%2“ lässt sich nicht starten\n")
                       .arg(programName, QString::fromStdWString(program)),
                   title);
        return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

} // namespace
} // namespace rasterlot

int main(int argc, char* argv[]) {
    // The twin has a console: a box shows only if every stream is closed.
    const rasterlot::StartRequest request = rasterlot::AnswerStartRequest(
        argc, argv, [](const QString&) { return QString::fromUtf8(rasterlot::texts::AppName); });
    if (request.exitStatus)
        return *request.exitStatus;
    return rasterlot::StartWindowProgram(request.programName, request.title);
}
