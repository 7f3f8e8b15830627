#include "ui/toolkit/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace rasterlot {

namespace {

constexpr int Opened = 42;

QUrl TargetUrl(const QString& target, const QString& directory) {
    QUrl url(target, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty())
        return url;
    const QFileInfo file(directory.isEmpty() ? QDir::current() : QDir(directory), target);
    if (target.isEmpty() || !file.exists())
        return {};
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

} // namespace

int ShellOpen(const QString& target, const QString& /*parameters*/, const QString& directory,
              int /*showCommand*/) {
    const QUrl url = TargetUrl(target, directory);
    if (!url.isValid())
        return ShellNotFound;
    return QDesktopServices::openUrl(url) ? Opened : ShellNotFound;
}

} // namespace rasterlot
