#pragma once
// Judges one user event of the main window from what it showed and held before,
// what the watcher saw during it and what it shows and holds after. Every
// expectation is computed from the core (a copy of the size model, CmText,
// FormatInt, PxFigures, the preset matches), never by running the window's code.
//
// What is asserted after each event:
// - The user's input reached at most one handler at the top level.
// - Every box is either the error report (caption AppTitle, error icon) or, only
//   after the help button, the information box with InfoText.
// - Error reports, in order, are the failures the catch points caught, each with
//   a full stop appended, and each reads as one of the five messages: a
//   conversion message quotes the current text of the field the user edited,
//   exactly; the other three are the fixed arithmetic texts.
// - At most one report comes from the user's event itself, and then it is the
//   only one. More reports come only from the program's own rewrites of the
//   centimetre fields after an analog event that succeeded: a written text such
//   as "2.1475E8" (five digits kept) reads back to a millimetre value beyond the
//   32-bit range, "Fehler bei Fließkommaoperation"; at most one per field.
// - The model holds what the core computes for the event from the model before
//   it (from 10000 cm on compared through CmText: a rewrite rounds the value);
//   a failing step leaves what was stored before it, and nothing else changes.
// - What the event did not touch shows what it showed before; a failed event
//   leaves every field as it was but the one the user typed into, which keeps
//   the typed text; the ppi field always keeps what the user typed.
// - Each side whose last event ended in its refresh shows exactly what the
//   model holds: the field texts and the preset mark.
// - The marked radio item of each group is the one its group reports.
// - An arrow key on a radio item takes the focus to the next item of its group
//   (Right, Down) or the previous one (Left, Up), wrapping around; from the
//   marked item it marks that one, as the platform's radio buttons do: the
//   group's click with its index, and so the preset's values. An arrow key
//   anywhere else reaches no handler.
// - The web link handed exactly WebUrl to the desktop, and only when clicked.
// - The main window is still shown and active.

#include "core/size_model.h"

#include <QString>
#include <Qt>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace rasterlot {

class TFormRasterlot;

namespace monkey {

class WindowObserver;
struct HandlerRun;

// What the window shows and holds.
struct Snapshot {
    QString mmKurz, mmLang, pxKurz, pxLang, pxMio, mByte, dpi;
    int markMm = -1, markPx = -1;
    SizeModel model;
    const QWidget* focus = nullptr;
};
Snapshot Take(const TFormRasterlot& form);

class EventChecker {
public:
    explicit EventChecker(const TFormRasterlot& form);

    // The problems of the event that went from `before` to now; empty if none.
    // `key` and `modifiers`: the key pressed, where the event was one key.
    std::vector<std::string> Check(const Snapshot& before, const WindowObserver& seen, int key = 0,
                                   Qt::KeyboardModifiers modifiers = {});

    // The sides as the start-up left them: both refreshed.
    std::vector<std::string> CheckStart();

    // Boxes by their message ("'…' ist kein gültiger Integerwert." for every text),
    // and handlers the user's events reached, by name.
    std::map<std::string, long> boxCounts;
    std::map<std::string, long> handlerCounts;
    // Reports raised inside the program's own rewrite of a centimetre field.
    long rewriteReports = 0;

private:
    void CheckFreshSides(const Snapshot& now, std::vector<std::string>& problems) const;
    void CheckArrowKey(const Snapshot& before, const Snapshot& now, const HandlerRun* run, int key,
                       std::vector<std::string>& problems) const;

    const TFormRasterlot& form_;
    bool analogFresh_ = true;  // the analog side's last event ended in its refresh
    bool digitalFresh_ = true; // the digital side's likewise
};

} // namespace monkey
} // namespace rasterlot
