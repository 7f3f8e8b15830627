#include "ui/toolkit/timage.h"

#include "ui/toolkit/catch_point.h"

#include <QMouseEvent>
#include <QPainter>

namespace rasterlot {

TImage::TImage(QWidget* parent) : QWidget(parent), TControl(static_cast<QWidget&>(*this)) {
    setFocusPolicy(Qt::NoFocus);
}

void TImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void TImage::Click() {
    DeliverEvent(OnClick, this);
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    // Both axes scaled on their own, nearest pixel: the whole picture, no border.
    QPainter painter(this);
    painter.drawImage(rect(), picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

// A click is a press and a release of the left button, both on the picture.
void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()))
        Click();
}

} // namespace rasterlot
