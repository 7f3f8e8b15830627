#include "ui/toolkit/access_marks.h"

namespace rasterlot {

QString WithoutAccessMarks(const QString& caption) {
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

} // namespace rasterlot
