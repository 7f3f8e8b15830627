#include "ui/toolkit/tedit.h"

#include "ui/toolkit/accessible.h"
#include "ui/toolkit/catch_point.h"

#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace rasterlot {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent), TControl(static_cast<QWidget&>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    // textEdited fires for the user's changes only (typing, paste, delete, undo),
    // so a program write never raises the event twice.
    connect(this, &QLineEdit::textEdited, this, [this] { UserEdited(); });
}

void TEdit::SetText(const QString& text) {
    if (text == this->text())
        return;
    setText(text);
    // Qt leaves the caret at the end, which scrolls a long text to its tail.
    Show(typing_.Written(text.toStdU16String(), hasFocus()));
    DeliverEvent(OnChange, this);
}

void TEdit::UserEdited() {
    typing_.Edited(text().toStdU16String(), cursorPosition());
    DeliverEvent(OnChange, this);
    if (const auto selection = typing_.EditDone(text().toStdU16String(), hasFocus()))
        Show(*selection);
}

void TEdit::Show(Selection selection) {
    if (selection.anchor == selection.caret)
        setCursorPosition(selection.caret);
    else
        setSelection(selection.anchor, selection.caret - selection.anchor);
}

Selection TEdit::Shown() const {
    if (!hasSelectedText())
        return {cursorPosition(), cursorPosition()};
    const int start = selectionStart();
    const int end = selectionEnd();
    return cursorPosition() == start ? Selection{end, start} : Selection{start, end};
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const bool plainBackspace =
        event->key() == Qt::Key_Backspace &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plainBackspace) {
        if (const auto range = typing_.Backspace(text().toStdU16String(), Shown())) {
            // Erased as Qt's own Backspace erases a selection: one edit, undone at once.
            setSelection(range->from, range->to - range->from);
            backspace();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::dragEnterEvent(QDragEnterEvent* event) {
    // Ignored, Qt offers the drag to the parents up to the window.
    if (event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // A screen reader reads the field with its selection when the focus
    // arrives; news of the selection before that would be read against what
    // it knew of the field at its last visit.
    const QuietCaret quiet(this);
    QLineEdit::focusInEvent(event);
    selectAll();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    typing_.Left();
    // A box or a menu that takes the focus for a while leaves caret and
    // selection where the user will go on.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // Qt drops the selection here, and the caret goes to the start: what the
    // eye sees, not what a listener needs to hear on the way to the next control.
    const QuietCaret quiet(this);
    QLineEdit::focusOutEvent(event);
    home(false);
}

} // namespace rasterlot
