#pragma once
// A single-line edit field with a change event that fires once per change,
// for the user's edits and for the program's writes alike.

#include "ui/toolkit/tcontrol.h"

#include <QLineEdit>
#include <optional>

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
    // Where the caret goes: a field without the focus shows the text from its
    // start. In the field the user is typing in, the caret stays behind what
    // the user typed and what the write added behind it is selected, so the
    // next key goes on with the number: "1" typed becomes "1[.0]", the next
    // "2" replaces the selected ".0". A write that changed the typed text itself
    // (rounding, an exponent form) puts the caret at the end; a leading zero
    // before a typed mark is passed over ("." -> "0.[0]"). Any other focused
    // field gets the caret at the end.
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
    // The text that the user's edit left and where its caret stood, kept while
    // the change event of that edit runs; `untilEnd` when everything behind the
    // caret was added by the program, not typed.
    struct Typing {
        QString text;
        int caret = 0;
        bool untilEnd = false;
    };

    void UserEdited();
    void PlaceCaretForTyping(const Typing& typing);
    void SelectAddedTail(int from);
    bool HasAddedTail() const;
    void BackspaceBeforeAddedTail();

    std::optional<Typing> typing_;
    // Where the program-added tail starts and the text it was selected in; -1 for none.
    int addedTailFrom_ = -1;
    QString addedTailText_;
    bool nextEditKeepsTail_ = false;
};

} // namespace rasterlot
