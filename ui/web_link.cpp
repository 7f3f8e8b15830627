#include "ui/web_link.h"

#include "core/failure.h"
#include "ui/message_dialog.h"
#include "ui/web_settings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <initializer_list>
#include <utility>

namespace rasterlot {
namespace {

constexpr qsizetype MaxTextLength = 79;
constexpr int NotFound = 2;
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

// A URL handler takes no parameters, and the desktop decides how to show what it opens.
int OpenWithDesktop(const QString& target, const QString& /*parameters*/, const QString& directory,
                    int /*showCommand*/) {
    const QUrl url = TargetUrl(target, directory);
    if (!url.isValid())
        return NotFound;
    return QDesktopServices::openUrl(url) ? Opened : NotFound;
}

ShellOpener& CurrentOpener() {
    static ShellOpener opener = OpenWithDesktop;
    return opener;
}

// Counts characters, not UTF-16 units, so that a letter outside the BMP counts once.
void RequireShortText(const QString& text) {
    if (text.toUcs4().size() <= MaxTextLength)
        return;
    const QString message =
        QStringLiteral(">") + text + QStringLiteral("< ist länger als 79 Zeichen");
    throw Failure(FailureKind::InvalidOperation, message.toStdString());
}

QString NonNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

int LaunchDocument(const QString& target, const QString& parameters, const QString& directory,
                   int showCommand) {
    for (const QString* text : {&target, &parameters, &directory})
        RequireShortText(*text);
    const int result =
        CurrentOpener()(NonNull(target), NonNull(parameters), NonNull(directory), showCommand);
    if (result == NotFound)
        MessageDialog(QStringLiteral(">") + target + QStringLiteral("< ist nicht ausführbar"),
                      MessageKind::Error, MessageButtons::Ok);
    return result;
}

void SetShellOpener(ShellOpener opener) {
    CurrentOpener() = opener ? std::move(opener) : ShellOpener(OpenWithDesktop);
}

void OpenWebLink() {
    LaunchDocument(QString::fromUtf8(WebUrl), QStringLiteral(""), QStringLiteral(""), SW_SHOW);
}

} // namespace rasterlot
