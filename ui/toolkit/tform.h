#pragma once
// A fixed top-level window with a show event raised once while it is still
// hidden, centred on the primary screen when first shown, and its own keyboard
// navigation (the tab walk and arrow keys among siblings, as the keyboard walk
// of flow/keyboard_walk.h decides them; access keys that press a button
// without moving the focus), and files dropped anywhere on it.

#include "flow/keyboard_walk.h"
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

    // The window's controls that can take the focus, as the keyboard walk
    // (flow/keyboard_walk.h) takes them: its tree, and the control of each node.
    struct Walk {
        std::vector<WalkNode> tree;
        std::vector<TControl*> controls;
        int IndexOf(const QWidget* widget) const; // -1: none of them
    };
    Walk DescribeWalk() const;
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
    // Moves the focus (and marks a radio item) where the walk takes the key;
    // false where the key is not the walk's.
    bool MoveByArrow(QWidget* focus, ArrowKey key);
    TBitBtn* ButtonWithAccessKey(int key) const;
    QSize OuterSize();
    void CentreOnScreen();

    bool shownOnce_ = false;
    QSize centredOuter_; // valid until the first activation
};

} // namespace rasterlot
