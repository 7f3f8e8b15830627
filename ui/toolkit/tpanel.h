#pragma once
// A plain container: a raised bevel one pixel wide, filled with the button face.

#include "ui/toolkit/tcontrol.h"

#include <QFrame>

namespace rasterlot {

class TPanel : public QFrame, public TControl {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);

    FocusRole Role() const override { return FocusRole::Container; }
};

} // namespace rasterlot
