/*
 * Opens a file without sharing so that other opens of it fail while the object lives, and answers
 * a request for a pipe with false.
 */
#include "tests/ui/system_files.h"

#include <QDir>

#include <windows.h>

namespace rasterlot::testing {

bool MakePipe(const QString& /*path*/) {
    return false;
}

UnreadableFile::UnreadableFile(const QString& path) : path_(path) {
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), GENERIC_READ,
                                    0 /* no sharing */, nullptr, OPEN_EXISTING, 0, nullptr);
    // After a failed open handle_ stays null and the destructor closes nothing.
    held_ = file != INVALID_HANDLE_VALUE;
    if (held_)
        handle_ = file;
}

UnreadableFile::~UnreadableFile() {
    if (held_)
        CloseHandle(static_cast<HANDLE>(handle_));
}

} // namespace rasterlot::testing
