#pragma once
// The error report of the event loop: the one way a failure reaches the user.

#include <QString>

namespace rasterlot {

class Failure;

// Appends "." when the text is not empty and its last character's code is
// greater than 46 (the full stop's):
//   "Fließkommadivision durch Null" -> "Fließkommadivision durch Null."
//   "Ende." -> "Ende."    "Halt!" -> "Halt!"    "(x)" -> "(x)"    "" -> ""
QString WithFullStop(const QString& message);

// Releases any mouse grab, then shows the failure's message (with the full-stop
// rule) in an application-modal error box captioned AppTitle() with one OK
// button, and returns when it is closed; the window that was active before is
// active again afterwards.
void ReportFailure(const Failure& failure);

} // namespace rasterlot
