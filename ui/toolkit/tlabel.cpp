#include "ui/toolkit/tlabel.h"

namespace rasterlot {

TLabel::TLabel(QWidget* parent) : QLabel(parent), TControl(static_cast<QWidget&>(*this)) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    const QFontMetrics metrics = fontMetrics();
    resize(metrics.horizontalAdvance(caption), metrics.height());
}

} // namespace rasterlot
