#include "ui/toolkit/tradiogroup.h"

#include "ui/toolkit/catch_point.h"

#include <QApplication>
#include <QProxyStyle>

namespace rasterlot {

namespace {
// The desktop's radio look with the classic 13-pixel circle and a 3-pixel gap,
// so that the preset texts fit the item width.
class RadioItemStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_RadioButtonLabelSpacing)
            return 3;
        if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
            return 13;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* ItemStyle() {
    static RadioItemStyle* style = [] {
        auto* created = new RadioItemStyle;
        created->setParent(qApp);
        return created;
    }();
    return style;
}
} // namespace

TRadioItem::TRadioItem(TRadioGroup* group, int index, const QString& text)
    : QRadioButton(text, group), TControl(static_cast<QWidget&>(*this)), group_(group),
      index_(index) {
    // Marks are kept by the group: Qt's exclusive buttons could not be unmarked.
    setAutoExclusive(false);
    setStyle(ItemStyle());
    setFocusPolicy(Qt::StrongFocus);
    SetTabOrder(index);
}

void TRadioItem::nextCheckState() {
    group_->ChooseByUser(index_);
}

TRadioGroup::TRadioGroup(QWidget* parent) : TGroupBox(parent) {}

void TRadioGroup::SetItems(const QStringList& items) {
    for (TRadioItem* item : items_)
        delete item;
    items_.clear();
    itemIndex_ = -1;
    for (int i = 0; i < items.size(); ++i)
        items_.push_back(new TRadioItem(this, i, items[i]));
    PlaceItems();
}

// One column: usable height U = GH - TH - 5, item height P = U div N, item i at
// top TH + 1 + (U mod N) div 2 + i * P, left 8, width GW - 10.
void TRadioGroup::PlaceItems() {
    const int count = Count();
    if (count == 0)
        return;
    const int lineHeight = fontMetrics().height();
    const int usable = height() - lineHeight - 5;
    const int itemHeight = usable / count;
    const int firstTop = lineHeight + 1 + (usable % count) / 2;
    for (int i = 0; i < count; ++i)
        Item(i)->setGeometry(8, firstTop + i * itemHeight, width() - 10, itemHeight);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    TGroupBox::resizeEvent(event);
    PlaceItems();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index == itemIndex_ || index < -1 || index >= Count())
        return;
    Mark(index);
    if (index >= 0 && OnClick)
        OnClick(this);
}

void TRadioGroup::ChooseByUser(int index) {
    if (index == itemIndex_)
        return;
    Mark(index);
    DeliverEvent(OnClick, this);
}

void TRadioGroup::Mark(int index) {
    if (itemIndex_ >= 0)
        Item(itemIndex_)->setChecked(false);
    itemIndex_ = index;
    if (index >= 0)
        Item(index)->setChecked(true);
}

} // namespace rasterlot
