#pragma once
// Captions with "&" access marks, as the user sees them.

#include <QString>

namespace rasterlot {

// Drops each "&" that marks an access key and shows "&&" as one "&", as
// texts/access_marks.h reads them: "&Scannen" -> "Scannen", "A && B" -> "A & B".
QString WithoutAccessMarks(const QString& caption);

} // namespace rasterlot
