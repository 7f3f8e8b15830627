#pragma once
// The program's own message box, laid out from the desktop's message font in
// dialog units: icon at the top left, the wrapped text right of it, one OK
// button centred below.

#include <QString>

namespace rasterlot {

enum class MessageKind { Information, Error };
enum class MessageButtons { Ok };
enum class MessageResult { Ok, Cancel };

// Shows `text` modally and returns when the box is closed: Ok for the button,
// Enter or Esc; Cancel for the title bar's close button (or the window system's
// close command). '\r' starts a new line; "&" underlines the next character and
// "&&" shows one "&". Caption "Information" or "Fehler" by kind.
MessageResult MessageDialog(const QString& text, MessageKind kind,
                            MessageButtons buttons = MessageButtons::Ok);

} // namespace rasterlot
