/*
 * Builds pipes and unreadable files from POSIX calls, with file modes deciding who may read.
 */
#include "tests/ui/system_files.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace rasterlot::testing {

bool MakePipe(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

UnreadableFile::UnreadableFile(const QString& path) : path_(path) {
    // The user check comes first: under root no chmod runs and Held() is false.
    held_ = geteuid() != 0 && chmod(QFile::encodeName(path).constData(), 0) == 0;
}

UnreadableFile::~UnreadableFile() {
    chmod(QFile::encodeName(path_).constData(), 0600);
}

} // namespace rasterlot::testing
