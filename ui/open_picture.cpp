#include "ui/open_picture.h"

#include "core/failure.h"
#include "texts/window_texts.h"
#include "ui/picture_size.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>
#include <vector>

namespace rasterlot {

namespace {

[[noreturn]] void Fail(const QString& message) {
    throw Failure(FailureKind::Picture, message.toStdString());
}

QString Quoted(const QString& text) {
    return QString::fromUtf8(texts::QuoteOpen) + text + QString::fromUtf8(texts::QuoteClose);
}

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
    if (urls.isEmpty())
        Fail(QString::fromUtf8(texts::DropNone));
    if (urls.size() > 1) {
        std::vector<std::string> names;
        for (const QUrl& url : urls.first(std::min(urls.size(), qsizetype{texts::DropNamed})))
            names.push_back(Quoted(ShownUrl(url)).toStdString());
        throw Failure(FailureKind::Picture,
                      texts::DropManyMessage(static_cast<std::size_t>(urls.size()), names));
    }
    const QUrl& url = urls.constFirst();
    if (!url.isLocalFile() || url.toLocalFile().isEmpty())
        Fail(Quoted(ShownUrl(url)) + QStringLiteral(" ist keine Datei auf diesem Rechner"));
    return url.toLocalFile();
}

PictureSides ReadPictureSides(const QString& path) {
    const QString shown = Quoted(ShownPath(path));
    const QFileInfo info(path);
    if (!info.exists())
        Fail(QString::fromUtf8(texts::PictureNotFound).arg(shown));
    if (info.isDir())
        Fail(QString::fromUtf8(texts::PictureIsFolder).arg(shown));
    // A pipe or a device could block the reader, or never end.
    if (!info.isFile())
        Fail(QString::fromUtf8(texts::PictureNotRegular).arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QString::fromUtf8(texts::PictureUnreadable).arg(shown));
    const QSize size = ReadPictureSize(file);
    if (!size.isValid() || size.isEmpty())
        Fail(QString::fromUtf8(texts::PictureUnknown).arg(shown));
    return {std::max(size.width(), size.height()), std::min(size.width(), size.height())};
}

} // namespace rasterlot
