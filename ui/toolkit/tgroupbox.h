#pragma once
// A group box: an etched frame whose top edge runs through the middle of the
// caption line, the caption 8 pixels from the left interrupting that edge.

#include "ui/toolkit/tcontrol.h"

#include <QWidget>

namespace rasterlot {

class TGroupBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    FocusRole Role() const override { return FocusRole::Container; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

} // namespace rasterlot
