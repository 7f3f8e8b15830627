#pragma once
// A single-line edit field with a change event that fires once per change,
// for the user's edits and for the program's writes alike.

#include "flow/typing.h"
#include "ui/toolkit/tcontrol.h"

#include <QLineEdit>

namespace rasterlot {

class TEdit : public QLineEdit, public TControl {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);

    QString Text() const { return text(); }
    // Equal text (character by character): nothing happens. Other text: the
    // text changes and OnChange runs to its end before this returns; a Failure
    // from the handler is reported there and this returns normally.
    //
    // Where the caret goes is FieldTyping's (flow/typing.h): a field without
    // the focus shows its text from the start; in the field being typed in the
    // caret stays behind what the user typed, "1" -> "1[.0]".
    void SetText(const QString& text);

    TNotifyEvent OnChange;

    FocusRole Role() const override { return FocusRole::Stop; }

protected:
    // Entering by the keyboard selects the whole text; a mouse click selects nothing.
    void focusInEvent(QFocusEvent* event) override;
    // Leaving shows the text from its start again.
    void focusOutEvent(QFocusEvent* event) override;
    // Backspace in front of a selected added tail walks back through the number.
    void keyPressEvent(QKeyEvent* event) override;
    // Files dragged over the field go on to the window; text is inserted as usual.
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    void UserEdited();
    void Show(Selection selection);
    Selection Shown() const;

    // Where the caret and the selection go while the user types, and what
    // Backspace takes.
    FieldTyping typing_;
};

} // namespace rasterlot
