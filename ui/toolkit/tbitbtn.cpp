#include "ui/toolkit/tbitbtn.h"

#include "texts/access_marks.h"
#include "ui/toolkit/access_marks.h"
#include "ui/toolkit/catch_point.h"

#include <QImage>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace rasterlot {

namespace {
constexpr int Bevel = 2;   // the interior is the button less its bevel
constexpr int Spacing = 4; // between glyph and caption
} // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent), TControl(static_cast<QWidget&>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

// QPushButton::setText is not used: it would register a Qt mnemonic that moves
// the focus to the button.
void TBitBtn::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

QChar TBitBtn::AccessKey() const {
    const auto read = texts::ReadAccessMarks(caption_);
    if (read.keyAt == std::string::npos)
        return {};
    return read.shown[static_cast<qsizetype>(read.keyAt)].toUpper();
}

void TBitBtn::SetGlyph(const QImage& strip, int cells) {
    if (strip.isNull() || cells < 1) {
        glyph_ = QPixmap();
        update();
        return;
    }
    QImage cell = strip.copy(0, 0, strip.width() / cells, strip.height())
                      .convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = cell.pixel(0, cell.height() - 1);
    for (int y = 0; y < cell.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
        for (int x = 0; x < cell.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    glyph_ = QPixmap::fromImage(cell);
    update();
}

void TBitBtn::SetLayout(TButtonLayout layout) {
    layout_ = layout;
    update();
}

void TBitBtn::Click() {
    DeliverEvent(OnClick, this);
}

int TBitBtn::CaptionWidth() const {
    return fontMetrics().horizontalAdvance(WithoutAccessMarks(caption_));
}

// The block is glyph + 4 + caption (no gap when either is missing), centred with
// the margin on the glyph's side (interior - block + 1) div 2.
int TBitBtn::BlockLeft() const {
    const int interior = width() - 2 * Bevel;
    const int glyphWidth = glyph_.isNull() ? 0 : glyph_.width();
    const int gap = glyph_.isNull() || caption_.isEmpty() ? 0 : Spacing;
    const int block = glyphWidth + gap + CaptionWidth();
    const int margin = (interior - block + 1) / 2;
    if (layout_ == TButtonLayout::GlyphRight && !glyph_.isNull())
        return Bevel + interior - margin - block;
    return Bevel + margin;
}

QRect TBitBtn::GlyphRect() const {
    if (glyph_.isNull())
        return {};
    const int interiorHeight = height() - 2 * Bevel;
    const int top = Bevel + (interiorHeight - glyph_.height() + 1) / 2;
    int left = BlockLeft();
    if (layout_ == TButtonLayout::GlyphRight)
        left += CaptionWidth() + (caption_.isEmpty() ? 0 : Spacing);
    return {left, top, glyph_.width(), glyph_.height()};
}

QRect TBitBtn::CaptionRect() const {
    const int interiorHeight = height() - 2 * Bevel;
    const int lineHeight = fontMetrics().height();
    const int top = Bevel + (interiorHeight - lineHeight + 1) / 2;
    int left = BlockLeft();
    if (layout_ == TButtonLayout::GlyphLeft && !glyph_.isNull())
        left += glyph_.width() + Spacing;
    return {left, top, CaptionWidth(), lineHeight};
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // A pressed button shows its content one pixel down and right.
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    if (!glyph_.isNull())
        painter.drawPixmap(GlyphRect().topLeft() + shift, glyph_);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(CaptionRect().translated(shift),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     caption_);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace rasterlot
