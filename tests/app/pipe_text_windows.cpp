#include "tests/app/pipe_text.h"

#include "app/platform_windows.h"

#include <windows.h>

#include <string>

namespace rasterlot::testing {

// The program's own choice of the code page, so that the test and the
// program agree in any Wine prefix, whatever else runs in it.
QString FromPipe(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    const UINT page = SystemOemCodePage();
    const int size = static_cast<int>(bytes.size());
    std::wstring wide(
        static_cast<size_t>(MultiByteToWideChar(page, 0, bytes.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(page, 0, bytes.data(), size, wide.data(), static_cast<int>(wide.size()));
    return QString::fromStdWString(wide);
}

QString ThroughPipe(const QString& text) {
    const UINT page = SystemOemCodePage();
    const std::wstring wide = text.toStdWString();
    const int length = static_cast<int>(wide.size());
    if (length == 0)
        return text;
    QByteArray bytes(
        WideCharToMultiByte(page, 0, wide.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(page, 0, wide.data(), length, bytes.data(), static_cast<int>(bytes.size()),
                        nullptr, nullptr);
    return FromPipe(bytes);
}

} // namespace rasterlot::testing
