#include "ui/info_box.h"

#include "texts/web_settings.h"
#include "texts/window_texts.h"
#include "ui/message_dialog.h"

namespace rasterlot {

QString InfoText() {
    return QString::fromStdString(texts::InfoText(AuthorLine, RASTERLOT_VERSION, '\r'));
}

void ShowInfoBox() {
    MessageDialog(InfoText(), MessageKind::Information, MessageButtons::Ok);
}

} // namespace rasterlot
