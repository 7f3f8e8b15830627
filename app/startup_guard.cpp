#include "app/startup_guard.h"

#include "app/platform.h"

#include <QList>
#include <QtGlobal>

#include <cstdlib>

namespace rasterlot {

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* category; // Qt's categories are static texts
    QString text;
};

struct GuardState {
    QtMessageHandler previous = nullptr;
    QString failureLine;
    QString title;
    QList<HeldMessage> held;
};

GuardState& State() {
    static GuardState state;
    return state;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    GuardState& state = State();
    if (type == QtFatalMsg) {
        // Qt gives up on every platform: the one line, and an ordinary end
        // instead of the abort that would follow this handler.
        WriteLines(Stream::Err, state.failureLine, state.title);
        std::_Exit(1);
    }
    state.held.append({type, context.category, text});
}

} // namespace

StartupGuard::StartupGuard(const QString& failureLine, const QString& title) {
    GuardState& state = State();
    state.failureLine = failureLine + '\n';
    state.title = title;
    state.held.clear();
    state.previous = qInstallMessageHandler(Hold);
}

StartupGuard::~StartupGuard() {
    GuardState& state = State();
    qInstallMessageHandler(state.previous);
    for (const HeldMessage& message : std::as_const(state.held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category);
        qt_message_output(message.type, context, message.text);
    }
    state.held.clear();
}

} // namespace rasterlot
