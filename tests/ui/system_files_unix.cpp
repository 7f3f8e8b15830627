#include "tests/ui/system_files.h"

#include <QFile>

#include <sys/capability.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rasterlot::testing {

bool MakePipe(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

namespace {

// The capabilities by which root reads a file of mode 000.
constexpr cap_value_t kReadAnyFile[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

// Takes them out of this thread's effective set (on) or puts them back from
// its permitted set (off); a thread may always lower its own.
void SetReadAnyFile(cap_flag_value_t value) {
    cap_t caps = cap_get_proc();
    if (!caps)
        return;
    cap_set_flag(caps, CAP_EFFECTIVE, 2, kReadAnyFile, value);
    cap_set_proc(caps);
    cap_free(caps);
}

} // namespace

// Mode 000 alone does not stop root: while this lives, the thread (the test's,
// which reads the file) works without the capabilities that pass over it.
UnreadableFile::UnreadableFile(const QString& path) : path_(path) {
    if (chmod(QFile::encodeName(path).constData(), 0) != 0)
        return;
    dropped_ = geteuid() == 0;
    if (dropped_)
        SetReadAnyFile(CAP_CLEAR);
    held_ = !QFile(path).open(QIODevice::ReadOnly);
}

UnreadableFile::~UnreadableFile() {
    if (dropped_)
        SetReadAnyFile(CAP_SET);
    chmod(QFile::encodeName(path_).constData(), 0600);
}

} // namespace rasterlot::testing
