#pragma once
// What the toolkit's controls report to screen readers. Qt would judge by the
// Qt classes underneath: the window as a plain client area, a panel (a QFrame)
// as a window frame, a radio item (which its group, not Qt, keeps exclusive) as
// a check box, and a bit-button, which paints its caption itself, without its
// access key. These interfaces report what each control is on screen instead,
// without changing how it looks.

class QObject;

namespace rasterlot {

// Installs the accessibility factory for TForm, TPanel, TGroupBox, TRadioGroup,
// TRadioItem, TBitBtn and TImage; the edit fields and labels keep Qt's own
// interfaces. Safe to call more than once; TForm calls it.
void InstallAccessibleFactory();

// While it lives, screen readers are not told of the caret and selection
// moves of `object` (a field that the focus leaves going back to its start):
// that is no news to a listener, and Orca would announce the dropped
// selection as "Text unselected." before the next control. Everything else
// still reaches them; a screen reader reads the field afresh when it gets the
// focus again. One at a time.
class QuietCaret {
public:
    explicit QuietCaret(const QObject* object);
    ~QuietCaret();
    QuietCaret(const QuietCaret&) = delete;
    QuietCaret& operator=(const QuietCaret&) = delete;
};

} // namespace rasterlot
