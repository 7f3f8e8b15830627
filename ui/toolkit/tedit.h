#pragma once
// A single-line edit field with a change event that fires once per change,
// for the user's edits and for the program's writes alike.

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
    // from the handler is reported there and this returns normally. The caret
    // goes to the end while the field has the focus, else to the start.
    void SetText(const QString& text);

    TNotifyEvent OnChange;

    FocusRole Role() const override { return FocusRole::Stop; }

protected:
    // Entering by the keyboard selects the whole text; a mouse click selects nothing.
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace rasterlot
