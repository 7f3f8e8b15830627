#pragma once
// A picture stretched over the whole control, with a click event.

#include "ui/toolkit/tcontrol.h"

#include <QImage>
#include <QWidget>

namespace rasterlot {

class TImage : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);

    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }

    // Raises OnClick through the catch point.
    void Click();
    TNotifyEvent OnClick;

    FocusRole Role() const override { return FocusRole::None; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool pressed_ = false;
};

} // namespace rasterlot
