#pragma once
// A push button with a glyph (the first cell of a glyph strip) and a caption,
// laid out as one centred block. "&" marks the access key; the form, not Qt,
// presses the button for it, so the focus stays where it is.

#include "ui/toolkit/tcontrol.h"

#include <QImage>
#include <QPixmap>
#include <QPushButton>

namespace rasterlot {

enum class TButtonLayout { GlyphLeft, GlyphRight };

class TBitBtn : public QPushButton, public TControl {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The upper-case letter after a single "&", or a null QChar.
    QChar AccessKey() const;

    // Shows the first of the `cells` glyph cells side by side in `strip`; the
    // colour of the cell's bottom-left pixel is transparent.
    void SetGlyph(const QImage& strip, int cells);
    const QPixmap& Glyph() const { return glyph_; }
    void SetLayout(TButtonLayout layout);
    TButtonLayout Layout() const { return layout_; }

    // Where glyph and caption land inside the button (for painting and tests).
    QRect GlyphRect() const;
    QRect CaptionRect() const;

    // Raises OnClick through the catch point (mouse, keys, access key).
    void Click();
    TNotifyEvent OnClick;

    FocusRole Role() const override { return FocusRole::Stop; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int CaptionWidth() const;
    int BlockLeft() const;

    QString caption_;
    QPixmap glyph_;
    TButtonLayout layout_ = TButtonLayout::GlyphLeft;
};

} // namespace rasterlot
