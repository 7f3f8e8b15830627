#pragma once
// What the toolkit's controls report to screen readers. Qt would guess from the
// Qt classes underneath: a top-level QWidget as a plain client area, a QFrame as
// a window frame, a radio item that the group keeps exclusive as a check box,
// and a bit-button without a Qt text without its access key. These interfaces
// report what each control is on screen instead, without changing its look.

namespace rasterlot {

// Installs the accessibility factory for TForm, TPanel, TGroupBox, TRadioGroup,
// TRadioItem, TBitBtn and TImage; the edit fields and labels keep Qt's own
// interfaces. Safe to call more than once; TForm calls it.
void InstallAccessibleFactory();

} // namespace rasterlot
