#pragma once
// A group box with radio items in one column and at most one marked item.
// The group, not Qt, decides the marks: a program can remove the mark (-1),
// and choosing the marked item again raises nothing.

#include "ui/toolkit/tgroupbox.h"

#include <QRadioButton>
#include <QStringList>
#include <vector>

namespace rasterlot {

class TRadioGroup;

// One item of a TRadioGroup; a tab stop only while it is marked.
class TRadioItem : public QRadioButton, public TControl {
    Q_OBJECT
public:
    TRadioItem(TRadioGroup* group, int index, const QString& text);

    int Index() const { return index_; }
    FocusRole Role() const override { return FocusRole::Stop; }

protected:
    // A user's click or space bar: the group decides what the choice does.
    void nextCheckState() override;

private:
    TRadioGroup* group_;
    int index_;
};

class TRadioGroup : public TGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent);

    // Creates the items, placed by the one-column rule for the current size.
    void SetItems(const QStringList& items);
    int Count() const { return static_cast<int>(items_.size()); }
    TRadioItem* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }

    int ItemIndex() const { return itemIndex_; }
    // The marked index: nothing happens. Another index >= 0: marks it and runs
    // OnClick at once (ItemIndex already reports the new index); a Failure from
    // the handler passes on to the caller. -1: removes the mark, raises nothing.
    // Indexes outside -1 .. Count()-1 are ignored.
    void SetItemIndex(int index);

    TNotifyEvent OnClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TRadioItem;
    void ChooseByUser(int index);
    void Mark(int index);
    void PlaceItems();

    std::vector<TRadioItem*> items_;
    int itemIndex_ = -1;
};

} // namespace rasterlot
