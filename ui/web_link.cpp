#include "ui/web_link.h"

#include "core/failure.h"
#include "texts/web_settings.h"
#include "texts/window_texts.h"
#include "ui/message_dialog.h"
#include "ui/toolkit/shell.h"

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
        QString::fromUtf8(texts::LinkTooLong).arg(text, QString::number(MaxTextLength));
    throw Failure(FailureKind::InvalidOperation, message.toStdString());
}

QString NonNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// What the shell's refusals mean, in the user's words; the numbers are the
// shell's own answers (ShellExecute's).
QString RefusalReason(int answer) {
    const auto text = [](const char* words) { return QString::fromUtf8(words); };
    switch (answer) {
    case 0:
    case 8:
        return text(texts::ShellNoMemory);
    case 3:
        return text(texts::ShellPathNotFound);
    case 5:
        return text(texts::ShellAccessDenied);
    case 11:
        return text(texts::ShellBadFormat);
    case 26:
        return text(texts::ShellSharing);
    case 27:
        return text(texts::ShellIncompleteAssociation);
    case 28:
        return text(texts::ShellTimeout);
    case 29:
        return text(texts::ShellDdeFailed);
    case 30:
        return text(texts::ShellBusy);
    case 31:
        return text(texts::ShellNoAssociation);
    case 32:
        return text(texts::ShellDllNotFound);
    default:
        return text(texts::ShellOther).arg(answer);
    }
}

} // namespace

int LaunchDocument(const QString& target, const QString& parameters, const QString& directory,
                   int showCommand) {
    for (const QString* text : {&target, &parameters, &directory})
        RequireShortText(*text);
    const int result =
        CurrentOpener()(NonNull(target), NonNull(parameters), NonNull(directory), showCommand);
    if (result == ShellNotFound)
        MessageDialog(QString::fromUtf8(texts::LinkNotExecutable).arg(target), MessageKind::Error,
                      MessageButtons::Ok);
    else if (result >= 0 && result <= ShellLastRefusal)
        // A click that opens nothing must say so, whatever the shell's reason.
        MessageDialog(QString::fromUtf8(texts::LinkNotOpened).arg(target, RefusalReason(result)),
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
