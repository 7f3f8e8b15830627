#include "tests/app/pipe_text.h"

namespace rasterlot::testing {

QString FromPipe(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

QString ThroughPipe(const QString& text) {
    return text;
}

} // namespace rasterlot::testing
