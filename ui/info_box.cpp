#include "ui/info_box.h"

#include "texts/web_settings.h"
#include "texts/window_texts.h"
#include "ui/message_dialog.h"

#include <QStringList>

namespace rasterlot {

QString InfoText() {
    QStringList lines;
    for (const char* line : texts::InfoLines)
        lines << QString::fromUtf8(line);
    lines << QString::fromUtf8(AuthorLine);
    lines << QString::fromUtf8(texts::InfoVersionPrefix) + QStringLiteral(RASTERLOT_VERSION);
    return lines.join(QLatin1Char('\r'));
}

void ShowInfoBox() {
    MessageDialog(InfoText(), MessageKind::Information, MessageButtons::Ok);
}

} // namespace rasterlot
