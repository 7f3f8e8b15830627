#include "ui/toolkit/tgroupbox.h"

#include <QPainter>
#include <qdrawutil.h>

namespace rasterlot {

namespace {
constexpr int CaptionLeft = 8;
}

TGroupBox::TGroupBox(QWidget* parent) : QWidget(parent), TControl(static_cast<QWidget&>(*this)) {
    // Arrow keys may land here, a click or Tab never does.
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void TGroupBox::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption.trimmed());
    update();
}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height();
    const QRect frame(0, lineHeight / 2, width(), height() - lineHeight / 2);
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    if (caption_.isEmpty())
        return;
    // The caption's own background cuts the frame; its trailing blank widens the gap.
    const QRect captionRect(CaptionLeft, 0, metrics.horizontalAdvance(caption_), lineHeight);
    painter.fillRect(captionRect, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

} // namespace rasterlot
