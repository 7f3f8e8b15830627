#include "tests/monkey/window_observer.h"

#include "core/failure.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tradiogroup.h"
#include "ui/unit_rasterlot.h"
#include "ui/web_link.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace rasterlot::monkey {

namespace {
// Set on a box once it has been read; it dies with the box.
constexpr char SeenMark[] = "monkeySeen";
} // namespace

WindowObserver::WindowObserver(TFormRasterlot& form) : form_(form) {
    TFormRasterlot& f = form;
    const auto text = [](const TEdit* edit) {
        return [edit](HandlerRun& run) { run.text = edit->Text(); };
    };
    const auto index = [](const TRadioGroup* group) {
        return [group](HandlerRun& run) { run.index = group->ItemIndex(); };
    };
    // A click raised by setting a group's mark is no catch point: its failure
    // passes on into the handler that set the mark, which is watched itself.
    Wrap(f.RadioGroupMm->OnClick, "RadioGroupMmClick", Target::Analog, true, index(f.RadioGroupMm));
    Wrap(f.RadioGroupPx->OnClick, "RadioGroupPxClick", Target::Digital, true,
         index(f.RadioGroupPx));
    Wrap(f.EditMMKurz->OnChange, "EditMMKurzChange", Target::Analog, false, text(f.EditMMKurz));
    Wrap(f.EditMMLang->OnChange, "EditMMLangChange", Target::Analog, false, text(f.EditMMLang));
    Wrap(f.EditPxKurz->OnChange, "EditPxKurzChange", Target::Digital, false, text(f.EditPxKurz));
    Wrap(f.EditPxLang->OnChange, "EditPxLangChange", Target::Digital, false, text(f.EditPxLang));
    Wrap(f.EditDpi->OnChange, "EditDpiChange", Target::Resolution, false, text(f.EditDpi));
    Wrap(f.ButtonCMPx->OnClick, "ButtonCMPxClick", Target::Digital, false, {});
    Wrap(f.ButtonPxCm->OnClick, "ButtonPxCmClick", Target::Analog, false, {});
    Wrap(f.BitBtn1->OnClick, "BitBtn1Click", Target::Help, false, {});
    Wrap(f.Image1->OnClick, "Image1Click", Target::WebLink, false, {});
    Wrap(f.BitBtn_iNet->OnClick, "Image1Click", Target::WebLink, false, {});
    // No handler of their own: the watcher sees when the user types over them.
    Wrap(f.EditPxMio->OnChange, "EditPxMio", Target::Figures, false, text(f.EditPxMio));
    Wrap(f.EditMByte->OnChange, "EditMByte", Target::Figures, false, text(f.EditMByte));

    // The desktop is never asked: the link reports success and is recorded.
    SetShellOpener([this](const QString& target, const QString&, const QString&, int) {
        opened.push_back(target);
        return 42;
    });

    qApp->installEventFilter(this);
    // A box whose show event went past the filter is still found and closed.
    poll_.setInterval(20);
    connect(&poll_, &QTimer::timeout, this, [this] { PollForBoxes(); });
    poll_.start();
}

WindowObserver::~WindowObserver() {
    poll_.stop();
    qApp->removeEventFilter(this);
    SetShellOpener({});
}

void WindowObserver::BeginEvent() {
    topRuns.clear();
    caught.clear();
    boxes.clear();
    opened.clear();
}

void WindowObserver::Wrap(TNotifyEvent& event, std::string name, Target target,
                          bool passesFailuresOn, std::function<void(HandlerRun&)> capture) {
    event = [this, inner = event, name = std::move(name), target, passesFailuresOn,
             capture = std::move(capture)](TObject* sender) {
        HandlerRun run{name, target, {}, -1, depth_ == 0, std::nullopt};
        if (capture)
            capture(run);
        ++depth_;
        try {
            if (inner)
                inner(sender);
        } catch (const Failure& failure) {
            --depth_;
            run.failure = failure.message();
            if (run.top)
                topRuns.push_back(run);
            if (!passesFailuresOn || run.top)
                caught.push_back({run, failure.message()});
            throw;
        }
        --depth_;
        if (run.top)
            topRuns.push_back(run);
    };
}

bool WindowObserver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || widget == &form_ || widget->windowType() == Qt::ToolTip)
        return false;
    Catch(*widget);
    return false;
}

// Reads the box and closes it from inside its own event loop with Enter, the
// way a user dismisses it.
void WindowObserver::Catch(QWidget& box) {
    if (box.property(SeenMark).toBool())
        return;
    box.setProperty(SeenMark, true);
    boxes.push_back(testing::Describe(box));
    QTimer::singleShot(0, &box, [box = QPointer<QWidget>(&box)] {
        if (box && box->isVisible())
            testing::PressEnter(*box);
        if (box && box->isVisible())
            box->close();
    });
}

void WindowObserver::PollForBoxes() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &form_ && window->isVisible() && window->windowType() != Qt::ToolTip &&
            !window->property(SeenMark).toBool())
            Catch(*window);
}

} // namespace rasterlot::monkey
