#pragma once
// The one place where failures are caught: wherever the event loop hands an
// event to a handler. Everything else lets a Failure pass on.

#include "ui/toolkit/tobject.h"

namespace rasterlot {

// Runs `handler` (if bound) with `sender`. A Failure escaping it is shown with
// ReportFailure and then swallowed, so the code that delivered the event goes on.
void DeliverEvent(const TNotifyEvent& handler, TObject* sender);

} // namespace rasterlot
