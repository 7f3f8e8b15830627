#include "ui/open_picture.h"

#include "ui/picture_size.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace rasterlot {

namespace {

// The URL as a person reads it: a local path plain, any other URL whole.
QString ShownUrl(const QUrl& url) {
    return url.isLocalFile() ? ShownPath(url.toLocalFile())
                             : url.toDisplayString(QUrl::PreferLocalFile);
}

} // namespace

QString ShownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString DroppedFile(const QList<QUrl>& urls) {
    std::vector<DroppedItem> items;
    items.reserve(static_cast<std::size_t>(urls.size()));
    for (const QUrl& url : urls)
        items.push_back(
            {ShownUrl(url).toStdString(), url.isLocalFile() && !url.toLocalFile().isEmpty()});
    CheckDrop(items);
    return urls.constFirst().toLocalFile();
}

PictureRead ReadPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {PictureFile::Missing};
    if (info.isDir())
        return {PictureFile::Folder};
    // A pipe or a device could block the reader, or never end.
    if (!info.isFile())
        return {PictureFile::NotRegular};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {PictureFile::Unreadable};
    const QSize size = ReadPictureSize(file);
    return {PictureFile::Read, size.width(), size.height()};
}

} // namespace rasterlot
