#include "ui/web_link.h"

#include "core/failure.h"
#include "texts/web_settings.h"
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
        QStringLiteral(">") + text + QStringLiteral("< ist länger als 79 Zeichen");
    throw Failure(FailureKind::InvalidOperation, message.toStdString());
}

QString NonNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// What the shell's refusals mean, in the user's words; the numbers are the
// shell's own answers (ShellExecute's).
QString RefusalReason(int answer) {
    switch (answer) {
    case 0:
    case 8:
        return QStringLiteral("zu wenig Arbeitsspeicher");
    case 3:
        return QStringLiteral("der Pfad wurde nicht gefunden");
    case 5:
        return QStringLiteral("der Zugriff wurde verweigert");
    case 11:
        return QStringLiteral("das Programm dafür ist ungültig");
    case 26:
        return QStringLiteral("die Datei ist von einem anderen Programm gesperrt");
    case 27:
        return QStringLiteral("die Zuordnung eines Programms ist unvollständig");
    case 28:
        return QStringLiteral("das Programm antwortete nicht rechtzeitig");
    case 29:
        return QStringLiteral("das Programm lehnte die Anfrage ab");
    case 30:
        return QStringLiteral("das Programm ist beschäftigt");
    case 31:
        return QStringLiteral("kein Programm ist dafür eingerichtet");
    case 32:
        return QStringLiteral("eine Programmbibliothek fehlt");
    default:
        return QStringLiteral("Fehler %1").arg(answer);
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
        MessageDialog(QStringLiteral(">") + target + QStringLiteral("< ist nicht ausführbar"),
                      MessageKind::Error, MessageButtons::Ok);
    else if (result >= 0 && result <= ShellLastRefusal)
        // A click that opens nothing must say so, whatever the shell's reason.
        MessageDialog(QStringLiteral(">") + target + QStringLiteral("< lässt sich nicht öffnen: ") +
                          RefusalReason(result),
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
