#pragma once
// Catches application-modal boxes while a test runs, so that no test hangs on
// one. A box the test announced with Expect() is read and closed; any other box
// fails the test and is closed as well.
//
//   ModalBoxGuard guard;
//   guard.Expect();                          // the next box is expected; Enter closes it
//   edit->SetText("x");                      // ... raises a failure report
//   ASSERT_EQ(guard.Seen().size(), 1u);
//   EXPECT_EQ(guard.Seen()[0].text, "'x' ist kein gültiger Fließkommawert.");

#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace rasterlot::testing {

// What a box showed.
struct BoxSeen {
    QString caption;
    QString text; // the message as given (for the program's own dialog, '\r' kept)
    QString kind; // "Information", "Error" or "Other"
    QRect geometry;
    bool expected = false;
};

BoxSeen Describe(QWidget& box);
// Presses Enter on the box (its default button).
void PressEnter(QWidget& box);

class ModalBoxGuard {
public:
    ModalBoxGuard();
    // Fails the test when an announced box never appeared.
    ~ModalBoxGuard();
    ModalBoxGuard(const ModalBoxGuard&) = delete;
    ModalBoxGuard& operator=(const ModalBoxGuard&) = delete;

    // Announces the next box. `whileOpen` runs while it is open (it may close it
    // itself, e.g. with Esc); a box still open afterwards is closed with Enter.
    void Expect(std::function<void(QWidget& box)> whileOpen = {});

    const std::vector<BoxSeen>& Seen() const { return seen_; }
    int UnexpectedCount() const;
    int PendingCount() const { return static_cast<int>(expected_.size()); }

private:
    void Poll();

    QTimer timer_;
    std::deque<std::function<void(QWidget&)>> expected_;
    std::vector<BoxSeen> seen_;
    bool busy_ = false;
};

} // namespace rasterlot::testing
