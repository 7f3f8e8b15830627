#include "app/platform_windows.h"
#include "app/platform.h"
#include "app/start_platform.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>

#include <string>
#include <utility>

#include <windows.h>
// windows.h first: shellapi.h builds on its types.
#include <shellapi.h>

namespace rasterlot {

namespace {

// A handle the program may write to: set, and a file, a pipe or a console.
bool Usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The code page that the reader of a pipe or file decodes with: cmd (`| more`,
// `type`) and PowerShell (through [Console]::OutputEncoding) take the
// console's output code page, which is the system's OEM code page unless the
// user changed it (chcp). Without a console, the system's OEM code page;
// Wine answers GetConsoleOutputCP() so without a console.
UINT RedirectedCodePage() {
    if (GetConsoleWindow() != nullptr) {
        if (const UINT console = GetConsoleOutputCP(); console != 0)
            return console;
    }
    return SystemOemCodePage();
}

bool WriteTo(HANDLE handle, const QString& text) {
    DWORD written = 0;
    DWORD mode = 0;
    const std::wstring wide = text.toStdWString();
    if (GetConsoleMode(handle, &mode) != 0) {
        // A console takes the characters themselves, whatever its code page.
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) != 0;
    }
    // A character the code page lacks becomes the nearest it has, or "?".
    const UINT page = RedirectedCodePage();
    const int length = static_cast<int>(wide.size());
    std::string bytes(static_cast<size_t>(WideCharToMultiByte(page, 0, wide.data(), length, nullptr,
                                                              0, nullptr, nullptr)),
                      '\0');
    if (!bytes.empty() &&
        WideCharToMultiByte(page, 0, wide.data(), length, bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, nullptr) == 0)
        return false;
    return WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) !=
           0;
}

// The console of cmd.exe or PowerShell when one of them started the program:
// a program with a window gets no console of its own, and its standard
// handles are unset unless redirected.
HANDLE ParentConsole() {
    static const HANDLE console = [] {
        if (AttachConsole(ATTACH_PARENT_PROCESS) == 0 && GetLastError() != ERROR_ACCESS_DENIED)
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

// The folder of the running executable, before QApplication knows it.
QString ExecutableFolder() {
    const std::wstring path = ExecutablePath();
    if (path.empty())
        return {};
    return QFileInfo(QString::fromStdWString(path)).absolutePath();
}

} // namespace

unsigned SystemOemCodePage() {
    DWORD page = 0;
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTCODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&page), sizeof(page) / sizeof(wchar_t)) != 0 &&
        page != 0)
        return page;
    return GetOEMCP();
}

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    int count = 0;
    if (LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(words[i]);
        LocalFree(static_cast<HLOCAL>(words));
        return arguments;
    }
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void WriteLines(Stream stream, const QString& text, const QString& title) {
    const HANDLE handle =
        GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (Usable(handle) && WriteTo(handle, text))
        return;
    const HANDLE console = ParentConsole();
    if (Usable(console) && WriteTo(console, text))
        return;
    // Started from Explorer or a shortcut: nobody would read a stream.
    QString shown = text;
    while (shown.endsWith(u'\n'))
        shown.chop(1);
    const UINT icon = stream == Stream::Out ? MB_ICONINFORMATION : MB_ICONERROR;
    MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(shown.utf16()),
                reinterpret_cast<LPCWSTR>(title.utf16()), MB_OK | icon | MB_SETFOREGROUND);
}

DisplayEnvironment ReadDisplayEnvironment() {
    DisplayEnvironment environment;
    environment.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Qt draws on the desktop of the session; DISPLAY and WAYLAND_DISPLAY mean
    // nothing here.
    environment.ownPlatform = QStringLiteral("windows");
    // Where Qt looks for its platform plugins, named qNAME.dll.
    QStringList folders;
    const QString custom = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!custom.isEmpty())
        folders << custom;
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(u';', Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    folders << ExecutableFolder() + QStringLiteral("/platforms")
            << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString& folder : std::as_const(folders)) {
        const QStringList files = QDir(folder).entryList({QStringLiteral("q*.dll")}, QDir::Files);
        for (const QString& file : files)
            environment.platformPlugins << file.mid(1, file.size() - 5).toLower();
    }
    return environment;
}

} // namespace rasterlot
