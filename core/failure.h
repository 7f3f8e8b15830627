#pragma once
// The one failure type of Rasterlot. Core operations throw it at the faulting
// step; only the place where the event loop delivered an event catches it.

#include <memory>
#include <stdexcept>
#include <string>

namespace rasterlot {

enum class FailureKind {
    Conversion,       // a text that is no number: "'7,5x' ist kein gültiger Fließkommawert"
    DivisionByZero,   // "Fließkommadivision durch Null"
    InvalidOperation, // "Fehler bei Fließkommaoperation"
    Overflow,         // "Überlauf bei Fließkommaoperation"
    // a file that gives no picture size: "Die Datei „a.txt“ ist kein Bild ..."
    Picture,
};

// Carries its kind and its German message (UTF-8), exactly as the user reads it,
// without a closing full stop.
class Failure : public std::runtime_error {
public:
    Failure(FailureKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind),
          message_(std::make_shared<const std::string>(message)) {}

    FailureKind kind() const noexcept { return kind_; }
    // The whole message: what() ends at the first NUL, and a quoted field text may hold one.
    std::string message() const { return *message_; }

    // The arithmetic failures with their fixed messages.
    static Failure divisionByZero() {
        return {FailureKind::DivisionByZero, "Fließkommadivision durch Null"};
    }
    static Failure invalidOperation() {
        return {FailureKind::InvalidOperation, "Fehler bei Fließkommaoperation"};
    }
    static Failure overflow() {
        return {FailureKind::Overflow, "Überlauf bei Fließkommaoperation"};
    }

private:
    FailureKind kind_;
    std::shared_ptr<const std::string> message_; // shared: copying the failure never throws
};

// A failure's message as a box shows it (UTF-8): a full stop is added unless
// the message is empty or ends in a character up to "." (a full stop, a blank,
// a closing parenthesis, a quote or "!").
//   WithFullStop("Fließkommadivision durch Null") -> "Fließkommadivision durch Null."
//   WithFullStop("Zu groß (max. 5)")               -> "Zu groß (max. 5)"
//   WithFullStop("")                               -> ""
inline std::string WithFullStop(std::string message) {
    // A character beyond ASCII ends in a byte of 0x80 or more, so it takes the
    // stop, as its code does.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace rasterlot
