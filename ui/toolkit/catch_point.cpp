#include "ui/toolkit/catch_point.h"

#include "core/failure.h"
#include "ui/toolkit/report_failure.h"

namespace rasterlot {

void DeliverEvent(const TNotifyEvent& handler, TObject* sender) {
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (const Failure& failure) {
        ReportFailure(failure);
    }
}

} // namespace rasterlot
