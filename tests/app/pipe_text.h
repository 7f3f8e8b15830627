#pragma once
// A program's answer as read from its pipe: UTF-8 on Linux; on Windows the
// OEM code page, which the program writes into a pipe because cmd and
// PowerShell decode with it there. One file a system.

#include <QByteArray>
#include <QString>

namespace rasterlot::testing {

// The bytes read from the program's pipe, as text.
QString FromPipe(const QByteArray& bytes);

// The text as it arrives through a pipe: on Windows a character that the OEM
// code page lacks arrives as its nearest one ("„" as ',' in code page 437).
QString ThroughPipe(const QString& text);

} // namespace rasterlot::testing
