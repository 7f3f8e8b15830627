#include "tests/app/pipe_text.h"

#include <windows.h>

#include <string>

namespace rasterlot::testing {

// This test program asks for no UTF-8 code page, so GetOEMCP gives the
// system's, the one the program writes a pipe in.
QString FromPipe(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    const int size = static_cast<int>(bytes.size());
    std::wstring wide(
        static_cast<size_t>(MultiByteToWideChar(GetOEMCP(), 0, bytes.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(GetOEMCP(), 0, bytes.data(), size, wide.data(),
                        static_cast<int>(wide.size()));
    return QString::fromStdWString(wide);
}

QString ThroughPipe(const QString& text) {
    const std::wstring wide = text.toStdWString();
    const int length = static_cast<int>(wide.size());
    if (length == 0)
        return text;
    QByteArray bytes(
        WideCharToMultiByte(GetOEMCP(), 0, wide.data(), length, nullptr, 0, nullptr, nullptr),
        '\0');
    WideCharToMultiByte(GetOEMCP(), 0, wide.data(), length, bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, nullptr);
    return FromPipe(bytes);
}

} // namespace rasterlot::testing
