#include "ui/toolkit/app_title.h"

#include <algorithm>

namespace rasterlot {

namespace {
QString& Title() {
    static QString title;
    return title;
}
constexpr qsizetype MaxTitleLength = 255;
} // namespace

QString DeriveAppTitle(const QString& executablePath) {
    const qsizetype separator =
        std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    QString name = executablePath.mid(separator + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    name.truncate(MaxTitleLength);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void InitAppTitle(const QString& executablePath) {
    Title() = DeriveAppTitle(executablePath);
}

const QString& AppTitle() {
    return Title();
}

} // namespace rasterlot
