#pragma once
// A fixed top-level window with a show event raised once while it is still
// hidden, centred on the primary screen when first shown, and its own keyboard
// navigation (the tab walk, arrow keys among siblings, access keys that press a
// button without moving the focus), and files dropped anywhere on it.

#include "ui/toolkit/tcontrol.h"

#include <QWidget>
#include <vector>

namespace rasterlot {

class TBitBtn;

class TForm : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // The fixed client size.
    void SetClientSize(int width, int height);

    // Runs once, through the catch point, before the window first becomes visible.
    TNotifyEvent OnShow;
    // Runs through the catch point when files are dropped anywhere on the window,
    // onto a field too; a drop of plain text stays with the field it lands on.
    // Unbound: the window takes no files.
    TDropFilesEvent OnDropFiles;

    // Every control of the window in the tab walk: depth first, siblings by tab order.
    std::vector<TControl*> TabWalk() const;
    // The tab stop after (or before) `from` in the walk, wrapping; the first
    // (last) one when `from` is not in the walk. Null when there is none.
    TControl* NextTabStop(const QWidget* from, bool forward) const;

    FocusRole Role() const override { return FocusRole::Container; }

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool HandleKey(QWidget* focus, const QKeyEvent& key);
    bool MoveAmongSiblings(QWidget* focus, bool forward);
    TBitBtn* ButtonWithAccessKey(int key) const;
    QSize OuterSize();
    void CentreOnScreen();

    bool shownOnce_ = false;
    QSize centredOuter_; // valid until the first activation
};

} // namespace rasterlot
