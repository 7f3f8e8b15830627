#pragma once
// What every control adds to its Qt widget: a place in the tab walk of its
// window and a part in keyboard navigation.

#include "ui/toolkit/tobject.h"

class QWidget;

namespace rasterlot {

// How a control takes part in focus navigation.
enum class FocusRole {
    None,      // never takes the focus (labels, the picture)
    Container, // walked through to its children; reachable only by arrow keys
    Stop,      // a tab stop (edit fields, buttons; a radio item while it is marked)
};

class TControl : public TObject {
public:
    explicit TControl(QWidget& widget) : widget_(widget) {}

    QWidget& Widget() const { return widget_; }

    // Left, top, width and height relative to the parent.
    void SetBounds(int left, int top, int width, int height);

    // Place among the siblings in the tab walk; -1 for controls without one.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }

    virtual FocusRole Role() const = 0;

private:
    QWidget& widget_;
    int tabOrder_ = -1;
};

} // namespace rasterlot
