/*
 * Watches for modal boxes with a repeating timer, since the code under test blocks inside the
 * box's own event loop, which still delivers timer events. Poll records the box through Describe,
 * pairs it with the oldest announcement and then closes it, which lets the blocked call return to
 * the test.
 */
#include "tests/ui/modal_box_guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace rasterlot::testing {

BoxSeen Describe(QWidget& box) {
    BoxSeen seen;
    seen.caption = box.windowTitle();
    seen.geometry = box.geometry();
    seen.kind = QStringLiteral("Other");
    if (auto* messageBox = qobject_cast<QMessageBox*>(&box)) {
        seen.text = messageBox->text();
        if (messageBox->icon() == QMessageBox::Critical)
            seen.kind = QStringLiteral("Error");
        else if (messageBox->icon() == QMessageBox::Information)
            seen.kind = QStringLiteral("Information");
    } else if (box.property("messageText").isValid()) {
        seen.text = box.property("messageText").toString();
        seen.kind = box.property("messageKind").toString();
    }
    return seen;
}

void PressEnter(QWidget& box) {
    QTest::keyClick(&box, Qt::Key_Return);
}

ModalBoxGuard::ModalBoxGuard() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

ModalBoxGuard::~ModalBoxGuard() {
    timer_.stop();
    EXPECT_EQ(PendingCount(), 0) << "an announced box did not appear";
}

void ModalBoxGuard::Expect(std::function<void(QWidget&)> whileOpen) {
    expected_.push_back(whileOpen ? std::move(whileOpen) : [](QWidget&) {});
}

int ModalBoxGuard::UnexpectedCount() const {
    int count = 0;
    for (const BoxSeen& box : seen_)
        count += box.expected ? 0 : 1;
    return count;
}

void ModalBoxGuard::Poll() {
    QWidget* active = QApplication::activeModalWidget();
    // A callback that processes events can let the timer fire again, and busy_ keeps that nested
    // call from recording the same box twice.
    if (busy_ || !active || !active->isVisible())
        return;
    busy_ = true;
    // The callback may close or even delete the box; QPointer then turns null, which the checks
    // below rely on.
    const QPointer<QWidget> box = active;
    BoxSeen seen = Describe(*box);
    seen.expected = !expected_.empty();
    seen_.push_back(seen);
    if (seen.expected) {
        auto whileOpen = std::move(expected_.front());
        expected_.pop_front();
        whileOpen(*box);
    } else {
        ADD_FAILURE() << "unexpected modal box \"" << seen.caption.toStdString()
                      << "\": " << seen.text.toStdString();
    }
    if (box && box->isVisible())
        PressEnter(*box);
    // Fallback for a box that Enter did not close.
    if (box && box->isVisible())
        box->close();
    busy_ = false;
}

} // namespace rasterlot::testing
