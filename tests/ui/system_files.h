#pragma once
// Files that only some systems have, for the tests of dropped files. One
// source file a system: system_files_unix.cpp, system_files_windows.cpp.

#include <QString>

namespace rasterlot::testing {

// Makes a named pipe at `path`, which has no end; false where folders hold no
// pipes (Windows).
bool MakePipe(const QString& path);

// Keeps the file at `path` unreadable for the program while it lives: mode
// 000 elsewhere, and for root the capabilities that read it anyway taken from
// the calling thread; on Windows opened by this object without sharing, as
// another program that writes it holds it. Held() says whether it is so.
class UnreadableFile {
public:
    explicit UnreadableFile(const QString& path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;
    bool Held() const { return held_; }

private:
    QString path_;
    void* handle_ = nullptr;
    bool dropped_ = false; // root's read capabilities taken, to be given back
    bool held_ = false;
};

} // namespace rasterlot::testing
