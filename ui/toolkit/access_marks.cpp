#include "ui/toolkit/access_marks.h"

#include "texts/access_marks.h"

namespace rasterlot {

QString WithoutAccessMarks(const QString& caption) {
    return texts::ReadAccessMarks(caption).shown;
}

} // namespace rasterlot
