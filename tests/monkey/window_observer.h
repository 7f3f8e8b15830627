#pragma once
// Watches the running main window during one user event without changing what
// it does: which handler the toolkit delivered at the top level (the user's
// event), which failures escaped which handler, which boxes appeared (each is
// read and closed at once), and what the web link handed to the desktop.

#include "tests/ui/modal_box_guard.h"
#include "ui/toolkit/tobject.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rasterlot {

class TFormRasterlot;

namespace monkey {

// What a handler works on.
enum class Target {
    Analog,     // centimetre fields and the analog mark
    Digital,    // pixel fields, the digital mark and the figures
    Figures,    // "Mio Pixel" and "MegaByte" typed over by the user: no handler
    Resolution, // the ppi field
    Help,       // the help button
    WebLink,    // the picture and the link button
};

// One run of a bound handler.
struct HandlerRun {
    std::string name;
    Target target = Target::Help;
    QString text;    // an edit's text when its handler started (what it reads)
    int index = -1;  // a radio group's marked index when its handler started
    bool top = true; // delivered by the toolkit for a user's input, not nested in another handler
    std::optional<std::string> failure; // the message of a Failure that escaped it
};

// A failure that reached a catch point, in the order the catch points saw them.
struct CaughtFailure {
    HandlerRun run;
    std::string message;
};

class WindowObserver : public QObject {
public:
    explicit WindowObserver(TFormRasterlot& form);
    ~WindowObserver() override;

    // Forgets the previous event.
    void BeginEvent();

    // Handlers delivered at the top level during the event (the user's events).
    std::vector<HandlerRun> topRuns;
    // Every failure that a catch point caught, in order (each one raised a box).
    std::vector<CaughtFailure> caught;
    // Every box that appeared, read while it was open; all were closed.
    std::vector<testing::BoxSeen> boxes;
    // The targets the web link handed to the desktop.
    std::vector<QString> opened;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Wrap(TNotifyEvent& event, std::string name, Target target, bool passesFailuresOn,
              std::function<void(HandlerRun&)> capture);
    void Catch(QWidget& box);
    void PollForBoxes();

    TFormRasterlot& form_;
    int depth_ = 0;
    QTimer poll_;
};

} // namespace monkey
} // namespace rasterlot
