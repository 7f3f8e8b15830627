#include "ui/toolkit/accessible.h"

#include "ui/toolkit/access_marks.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tgroupbox.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tpanel.h"
#include "ui/toolkit/tradiogroup.h"

#include <QAccessibleWidget>
#include <QKeySequence>

#include <cassert>

namespace rasterlot {

namespace {

// A control with a press action. The press runs later, from the event loop: its
// handler may open a box, which must not run inside the screen reader's call.
class AccessiblePressable : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // The interface lives as long as its widget, and the call is dropped with it.
        const auto press = [this] { Press(); };
        QMetaObject::invokeMethod(widget(), press, Qt::QueuedConnection);
    }

protected:
    virtual void Press() = 0;
};

// A radio item of a TRadioGroup. The group keeps the marks itself, so Qt's
// button sees a checkable, non-exclusive button and would call it a check box.
class AccessibleRadioItem : public AccessiblePressable {
public:
    explicit AccessibleRadioItem(TRadioItem* item)
        : AccessiblePressable(item, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Item()->accessibleName().isEmpty())
            return WithoutAccessMarks(Item()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Item()->isChecked();
        return s;
    }

protected:
    void Press() override { Item()->click(); }

private:
    TRadioItem* Item() const { return static_cast<TRadioItem*>(widget()); }
};

// A bit-button paints its caption itself, so Qt knows neither its text nor its
// access key; the form presses it for Alt and the key.
class AccessibleBitBtn : public AccessiblePressable {
public:
    explicit AccessibleBitBtn(TBitBtn* button) : AccessiblePressable(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Button()->accessibleName().isEmpty())
            return WithoutAccessMarks(Button()->Caption()).trimmed();
        if (t == QAccessible::Accelerator)
            return KeyBinding();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = Button()->isDown();
        return s;
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() && !KeyBinding().isEmpty())
            return {KeyBinding()};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

protected:
    void Press() override { Button()->animateClick(); }

private:
    TBitBtn* Button() const { return static_cast<TBitBtn*>(widget()); }

    // "Alt+S" for "&Scannen", as Qt writes the mnemonic of a plain button.
    QString KeyBinding() const {
        const QChar key = Button()->AccessKey();
        if (key.isNull())
            return {};
        return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.unicode())))
            .toString(QKeySequence::PortableText);
    }
};

// The picture: a graphic that opens the web link when pressed.
class AccessibleImage : public AccessiblePressable {
public:
    explicit AccessibleImage(TImage* image) : AccessiblePressable(image, QAccessible::Graphic) {}

protected:
    void Press() override { static_cast<TImage*>(widget())->Click(); }
};

QAccessibleInterface* ToolkitFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto* item = dynamic_cast<TRadioItem*>(object))
        return new AccessibleRadioItem(item);
    if (auto* button = dynamic_cast<TBitBtn*>(object))
        return new AccessibleBitBtn(button);
    if (auto* image = dynamic_cast<TImage*>(object))
        return new AccessibleImage(image);
    // The form is the window; its title is the name. Known by its class name:
    // the form installs this factory, which so needs nothing of the form.
    if (object->inherits("rasterlot::TForm"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // A QFrame would be reported as a window frame, which screen readers take
    // for the window itself.
    if (auto* panel = dynamic_cast<TPanel*>(object))
        return new QAccessibleWidget(panel, QAccessible::Pane);
    // Named by the caption (TGroupBox::SetCaption); radio groups too.
    if (auto* box = dynamic_cast<TGroupBox*>(object))
        return new QAccessibleWidget(box, QAccessible::Grouping);
    return nullptr;
}

// The field that QuietCaret keeps quiet, and the handler that was there before.
const QObject* quietObject = nullptr;
QAccessible::UpdateHandler handlerBefore = nullptr;

void PassUnlessQuiet(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (event->object() == quietObject &&
        (type == QAccessible::TextSelectionChanged || type == QAccessible::TextCaretMoved))
        return;
    // Qt sends to the screen readers itself only when no handler is installed,
    // so the one before is put back for the moment of the call.
    QAccessible::installUpdateHandler(handlerBefore);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassUnlessQuiet);
}

} // namespace

QuietCaret::QuietCaret(const QObject* object) {
    assert(!quietObject);
    quietObject = object;
    handlerBefore = QAccessible::installUpdateHandler(PassUnlessQuiet);
}

QuietCaret::~QuietCaret() {
    QAccessible::installUpdateHandler(handlerBefore);
    handlerBefore = nullptr;
    quietObject = nullptr;
}

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(ToolkitFactory);
        return true;
    }();
    (void)installed;
}

} // namespace rasterlot
