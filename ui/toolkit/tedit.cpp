#include "ui/toolkit/tedit.h"

#include "ui/toolkit/catch_point.h"

#include <QFocusEvent>

namespace rasterlot {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent), TControl(static_cast<QWidget&>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    // textEdited fires for the user's changes only (typing, paste, delete, undo),
    // so a program write never raises the event twice.
    connect(this, &QLineEdit::textEdited, this, [this] { DeliverEvent(OnChange, this); });
}

void TEdit::SetText(const QString& text) {
    if (text == this->text())
        return;
    setText(text);
    // Qt leaves the caret at the end, which scrolls a long text to its tail; a
    // field the user is not typing in shows its text from the start instead.
    if (!hasFocus())
        home(false);
    DeliverEvent(OnChange, this);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
}

} // namespace rasterlot
