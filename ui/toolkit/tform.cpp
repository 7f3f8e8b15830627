#include "ui/toolkit/tform.h"

#include "ui/toolkit/accessible.h"
#include "ui/toolkit/catch_point.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tradiogroup.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstddef>

namespace rasterlot {

namespace {

bool CanTakeFocus(const TControl& control) {
    return control.Widget().isEnabled() && !control.Widget().isHidden();
}

WalkKind KindOf(const TControl& control) {
    if (control.Role() == FocusRole::Container)
        return WalkKind::Container;
    if (dynamic_cast<const TEdit*>(&control))
        return WalkKind::Field;
    if (dynamic_cast<const TRadioItem*>(&control))
        return WalkKind::RadioItem;
    return WalkKind::Button;
}

void Describe(const QWidget& parent, int parentIndex, TForm::Walk& walk) {
    for (QObject* child : parent.children()) {
        auto* control = dynamic_cast<TControl*>(child);
        if (!control || control->Role() == FocusRole::None || !CanTakeFocus(*control))
            continue;
        const auto* item = dynamic_cast<const TRadioItem*>(control);
        walk.tree.push_back(
            {parentIndex, control->TabOrder(), KindOf(*control), item && item->isChecked()});
        walk.controls.push_back(control);
        Describe(control->Widget(), static_cast<int>(walk.controls.size()) - 1, walk);
    }
}

} // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window), TControl(static_cast<QWidget&>(*this)) {
    // Title, system menu (with close) and minimise; no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    InstallAccessibleFactory();
    setAcceptDrops(true);
    // Keys reach the focused control first; the window looks at them before it.
    qApp->installEventFilter(this);
}

void TForm::dragEnterEvent(QDragEnterEvent* event) {
    if (OnDropFiles && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TForm::dragMoveEvent(QDragMoveEvent* event) {
    if (OnDropFiles && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

// The handler runs from the event loop after the drop has ended, so that the
// file manager is not kept waiting while an error box is open.
void TForm::dropEvent(QDropEvent* event) {
    if (!OnDropFiles || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this,
        [this, urls = event->mimeData()->urls()] {
            DeliverEvent([this, &urls](TObject* sender) { OnDropFiles(sender, urls); }, this);
        },
        Qt::QueuedConnection);
}

TForm::~TForm() {
    qApp->removeEventFilter(this);
}

void TForm::SetClientSize(int width, int height) {
    setFixedSize(width, height);
}

void TForm::setVisible(bool visible) {
    if (visible && !shownOnce_) {
        shownOnce_ = true;
        DeliverEvent(OnShow, this);
        if (!focusWidget())
            if (TControl* first = NextTabStop(nullptr, true))
                first->Widget().setFocus(Qt::TabFocusReason);
        CentreOnScreen();
    }
    QWidget::setVisible(visible);
}

QSize TForm::OuterSize() {
    create(); // the platform window knows the frame, where the window system tells it early
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return size().grownBy(frame);
}

// left = max(0, (screen width - outer width) div 2), top likewise, on the whole
// primary screen.
void TForm::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    centredOuter_ = OuterSize();
    move(whole.left() + std::max(0, (whole.width() - centredOuter_.width()) / 2),
         whole.top() + std::max(0, (whole.height() - centredOuter_.height()) / 2));
}

// A window manager that reports its frame only once the window is mapped: centre
// again with the real outer size, once, when the window first becomes active.
bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && centredOuter_.isValid()) {
        const QSize outer = OuterSize();
        if (outer != centredOuter_)
            CentreOnScreen();
        centredOuter_ = QSize();
    }
    return QWidget::event(event);
}

TForm::Walk TForm::DescribeWalk() const {
    Walk walk;
    Describe(*this, -1, walk);
    return walk;
}

int TForm::Walk::IndexOf(const QWidget* widget) const {
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (&controls[i]->Widget() == widget)
            return static_cast<int>(i);
    return -1;
}

TControl* TForm::NextTabStop(const QWidget* from, bool forward) const {
    const Walk walk = DescribeWalk();
    const int next = rasterlot::NextTabStop(walk.tree, walk.IndexOf(from), forward);
    return next < 0 ? nullptr : walk.controls[static_cast<std::size_t>(next)];
}

bool TForm::focusNextPrevChild(bool next) {
    if (TControl* target = NextTabStop(focusWidget(), next)) {
        target->Widget().setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != this)
        return false;
    // Act once, where the key is delivered first: at the focused control (or at
    // the window when nothing in it has the focus). Keys passed on to parents
    // are left alone.
    QWidget* focus = focusWidget();
    if (receiver != (focus ? focus : this))
        return false;
    return HandleKey(focus, static_cast<QKeyEvent&>(*event));
}

bool TForm::HandleKey(QWidget* focus, const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool onButtonOrItem =
        dynamic_cast<TBitBtn*>(focus) != nullptr || dynamic_cast<TRadioItem*>(focus) != nullptr;

    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        return focusNextPrevChild(key.key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
    case Qt::Key_Left:
        return modifiers == Qt::NoModifier && MoveByArrow(focus, ArrowKey::Left);
    case Qt::Key_Up:
        return modifiers == Qt::NoModifier && MoveByArrow(focus, ArrowKey::Up);
    case Qt::Key_Right:
        return modifiers == Qt::NoModifier && MoveByArrow(focus, ArrowKey::Right);
    case Qt::Key_Down:
        return modifiers == Qt::NoModifier && MoveByArrow(focus, ArrowKey::Down);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = dynamic_cast<TBitBtn*>(focus); button && modifiers == Qt::NoModifier) {
            button->Click();
            return true;
        }
        return false;
    default:
        break;
    }

    // Access keys: with Alt anywhere, without it where a letter types nothing.
    const bool withAlt = modifiers == Qt::AltModifier;
    const bool plain = (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier && onButtonOrItem;
    if (!withAlt && !plain)
        return false;
    TBitBtn* button = ButtonWithAccessKey(key.key());
    if (!button)
        return false;
    button->Click();
    return true;
}

// The focus first, then the mark, as the browsers' radio buttons do it: a
// failure's box that the list's click opens gives the focus back to the item.
bool TForm::MoveByArrow(QWidget* focus, ArrowKey key) {
    const Walk walk = DescribeWalk();
    const ArrowMove move = rasterlot::MoveByArrow(walk.tree, walk.IndexOf(focus), key);
    if (move.focus < 0)
        return false;
    TControl* target = walk.controls[static_cast<std::size_t>(move.focus)];
    const bool forward = key == ArrowKey::Right || key == ArrowKey::Down;
    target->Widget().setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (move.marks)
        if (auto* item = dynamic_cast<TRadioItem*>(target))
            item->click();
    return true;
}

TBitBtn* TForm::ButtonWithAccessKey(int key) const {
    if (key <= 0 || key > 0xffff)
        return nullptr;
    const QChar wanted = QChar(key).toUpper();
    for (TBitBtn* button : findChildren<TBitBtn*>())
        if (!button->AccessKey().isNull() && button->AccessKey() == wanted && button->isEnabled() &&
            !button->isHidden())
            return button;
    return nullptr;
}

} // namespace rasterlot
