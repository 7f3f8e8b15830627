#include "ui/toolkit/tedit.h"

#include "flow/typing.h"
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
    // Qt leaves the caret at the end, which scrolls a long text to its tail; a
    // field the user is not typing in shows its text from the start instead.
    if (!hasFocus())
        home(false);
    else if (typing_)
        PlaceCaretForTyping(*typing_);
    DeliverEvent(OnChange, this);
}

void TEdit::UserEdited() {
    const Typing typing{text(), cursorPosition(),
                        nextEditKeepsTail_ || cursorPosition() == text().size()};
    nextEditKeepsTail_ = false;
    addedTailFrom_ = -1;
    const std::optional<Typing> outer = typing_;
    typing_ = typing;
    DeliverEvent(OnChange, this);
    typing_ = outer;
    // Nothing rewritten: an added tail that the edit left in place stays selected.
    if (typing.untilEnd && typing.caret < typing.text.size() && text() == typing.text && hasFocus())
        SelectAddedTail(typing.caret);
}

void TEdit::PlaceCaretForTyping(const Typing& typing) {
    const QString typed = typing.text.left(typing.caret);
    const CaretAfterRewrite place = CaretAfter(typed.toStdString(), text().toStdString());
    if (place == CaretAfterRewrite::End) {
        end(false);
        return;
    }
    const int caret =
        static_cast<int>(typed.size()) + (place == CaretAfterRewrite::BehindZeroAndTyped ? 1 : 0);
    if (typing.untilEnd)
        SelectAddedTail(caret);
    else
        setCursorPosition(caret);
}

void TEdit::SelectAddedTail(int from) {
    const int length = static_cast<int>(text().size());
    // Selected from the end back to `from`, so the caret stands at `from`.
    setSelection(length, from - length);
    addedTailFrom_ = from < length ? from : -1;
    addedTailText_ = text();
}

bool TEdit::HasAddedTail() const {
    return addedTailFrom_ >= 0 && text() == addedTailText_ && cursorPosition() == addedTailFrom_ &&
           selectionStart() == addedTailFrom_ && selectionEnd() == text().size();
}

// The tail is not the user's: Backspace takes the character before the caret,
// as if nothing were selected. A mark goes together with the decimals behind
// it, so "7.[0]" becomes "7" and never "70".
void TEdit::BackspaceBeforeAddedTail() {
    const int caret = addedTailFrom_;
    addedTailFrom_ = -1;
    if (BackspaceTakesTail(text().at(caret - 1).toLatin1())) {
        setSelection(caret - 1, static_cast<int>(text().size()) - caret + 1);
        backspace();
        return;
    }
    setCursorPosition(caret);
    nextEditKeepsTail_ = true;
    backspace();
    nextEditKeepsTail_ = false;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const bool plainBackspace =
        event->key() == Qt::Key_Backspace &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plainBackspace && HasAddedTail() && addedTailFrom_ > 0) {
        BackspaceBeforeAddedTail();
        event->accept();
        return;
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
    addedTailFrom_ = -1;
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
