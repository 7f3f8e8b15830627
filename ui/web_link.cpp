#include "ui/web_link.h"

#include "core/failure.h"
#include "ui/message_dialog.h"
#include "ui/toolkit/shell.h"
#include "ui/web_settings.h"

#include <QList>

#include <initializer_list>
#include <utility>

namespace rasterlot {
namespace {

constexpr qsizetype MaxTextLength = 79;

ShellOpener& CurrentOpener() {
    static ShellOpener opener = ShellOpen;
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
    if (result == ShellNotFound)
        MessageDialog(QStringLiteral(">") + target + QStringLiteral("< ist nicht ausführbar"),
                      MessageKind::Error, MessageButtons::Ok);
    return result;
}

void SetShellOpener(ShellOpener opener) {
    CurrentOpener() = opener ? std::move(opener) : ShellOpener(ShellOpen);
}

void OpenWebLink() {
    LaunchDocument(QString::fromUtf8(WebUrl), QStringLiteral(""), QStringLiteral(""), SW_SHOW);
}

} // namespace rasterlot
