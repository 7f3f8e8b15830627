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
// moves of `object`: a field that Tab enters (whole text selected) or that the
// focus leaves (back to its start). The focus move itself tells them, and
// they read the field afresh when it gets the focus; Orca would otherwise
// announce the dropped selection as "Text unselected." before the next
// control. Everything else still reaches them. One at a time.
class QuietCaret {
public:
    explicit QuietCaret(const QObject* object);
    ~QuietCaret();
    QuietCaret(const QuietCaret&) = delete;
    QuietCaret& operator=(const QuietCaret&) = delete;
};

} // namespace rasterlot
