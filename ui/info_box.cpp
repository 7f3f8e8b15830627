#include "ui/info_box.h"

#include "ui/message_dialog.h"
#include "ui/web_settings.h"

#include <QStringList>

namespace rasterlot {

QString InfoText() {
    const QStringList lines{
        QStringLiteral("Standard-Scans vom Papierbild : 300 ppi"),
        QStringLiteral(" "),
        QStringLiteral("Standard-Scans vom Dia : 2000 ppi"),
        QStringLiteral("Top Scans vom Dia : 4000 ppi"),
        QStringLiteral(" "),
        QStringLiteral("Digitaldruck : 150 ppi"),
        QStringLiteral("Digitaldruck in guter Qualität : 250 ppi"),
        QStringLiteral(" "),
        QString::fromUtf8(AuthorLine),
        QStringLiteral("Rasterlot Programmversion " RASTERLOT_VERSION),
    };
    return lines.join(QLatin1Char('\r'));
}

void ShowInfoBox() {
    MessageDialog(InfoText(), MessageKind::Information, MessageButtons::Ok);
}

} // namespace rasterlot
