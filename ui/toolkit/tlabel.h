#pragma once
// A one-line text over its parent's colour, sized to its text.

#include "ui/toolkit/tcontrol.h"

#include <QLabel>

namespace rasterlot {

class TLabel : public QLabel, public TControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

    QString Caption() const { return text(); }
    // Sets the text and sizes the label to it (width of the text, one line high).
    void SetCaption(const QString& caption);

    FocusRole Role() const override { return FocusRole::None; }
};

} // namespace rasterlot
