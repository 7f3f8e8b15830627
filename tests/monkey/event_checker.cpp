/*
 * Replays one user event on a copy of the size model and writes a line of text for each way the
 * real window differs from it. Take records the form before the event; afterwards Check records it
 * again, reads the WindowObserver's handler runs, boxes and caught failures, and lets Simulate
 * compute the model to expect. The findings gather in one list through Problems. The two fresh
 * flags carry over from event to event and decide which sides CheckFreshSides may judge, so Check
 * has to run once for each event, in order.
 */
#include "tests/monkey/event_checker.h"

#include "core/failure.h"
#include "core/number_text.h"
#include "tests/monkey/window_observer.h"
#include "texts/web_settings.h"
#include "ui/info_box.h"
#include "ui/toolkit/app_title.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tradiogroup.h"
#include "ui/unit_rasterlot.h"

#include <QApplication>
#include <optional>
#include <sstream>

namespace rasterlot::monkey {

namespace {

// These three texts include the closing full stop, because they are compared with the box text as
// shown, after the stop was added.
const QString DivisionByZero = QStringLiteral("Fließkommadivision durch Null.");
const QString InvalidOperation = QStringLiteral("Fehler bei Fließkommaoperation.");
const QString Overflow = QStringLiteral("Überlauf bei Fließkommaoperation.");

// The error report's full-stop rule, restated: "." after a last character whose
// code is above that of ".".
QString WithStop(const QString& message) {
    // The empty test must come first, since back() needs at least one character. A message ending
    // in "t" (code 116) gets a stop; one ending in "." (46) or "!" (33) stays as it is.
    return !message.isEmpty() && message.back().unicode() > u'.' ? message + u'.' : message;
}

std::string Quoted(const QString& text) {
    return "\"" + text.toStdString() + "\"";
}

// The report texts counted by kind; a quoted text stands as "…".
std::string CountKey(const QString& text) {
    // Each ending starts with the closing quote, so "'12x' ist kein gültiger Integerwert." and the
    // same message about "7,5" share one key. Without this the map would grow by an entry for each
    // distinct text typed.
    for (const char* kind :
         {"' ist kein gültiger Fließkommawert.", "' ist kein gültiger Integerwert."})
        if (text.startsWith(u'\'') && text.endsWith(QString::fromUtf8(kind)))
            return "'…" + std::string(kind);
    return text.toStdString();
}

// The field a handler reads, or null.
const TEdit* FieldOf(const TFormRasterlot& f, const std::string& handler) {
    // A handler without an edit field, such as a click, gives null, and callers must test for it.
    // FieldIn repeats the same names for a Snapshot, so a new field handler belongs in both.
    if (handler == "EditMMKurzChange")
        return f.EditMMKurz;
    if (handler == "EditMMLangChange")
        return f.EditMMLang;
    if (handler == "EditPxKurzChange")
        return f.EditPxKurz;
    if (handler == "EditPxLangChange")
        return f.EditPxLang;
    if (handler == "EditDpiChange")
        return f.EditDpi;
    if (handler == "EditPxMio")
        return f.EditPxMio;
    if (handler == "EditMByte")
        return f.EditMByte;
    return nullptr;
}

// What the core makes of the user's event: the model after it and the failure
// that stops it. `run` is null for an event that reached no handler.
struct Outcome {
    // After a failure this still holds whatever the core had stored before it threw.
    SizeModel model;
    // The message as thrown, without the full stop that the report adds; empty when the step ran
    // through.
    std::optional<std::string> failure;
};

// Works on its own copy, so `before` stays usable for the screen comparison. A handler name that
// matches no branch leaves the model as it was, and Check then demands that the event changed
// nothing in it.
Outcome Simulate(const SizeModel& before, const HandlerRun* run) {
    Outcome out{before, std::nullopt};
    if (!run)
        return out;
    const std::string text = run->text.toStdString();
    const std::string& name = run->name;
    try {
        if (name == "EditMMKurzChange")
            out.model.SetMmFromText(Side::Kurz, text);
        else if (name == "EditMMLangChange")
            out.model.SetMmFromText(Side::Lang, text);
        else if (name == "EditPxKurzChange")
            out.model.SetPxFromText(Side::Kurz, text);
        else if (name == "EditPxLangChange")
            out.model.SetPxFromText(Side::Lang, text);
        else if (name == "EditDpiChange")
            out.model.SetDpiFromText(text);
        else if (name == "RadioGroupMmClick")
            out.model.ApplyMmPreset(run->index);
        else if (name == "RadioGroupPxClick")
            out.model.ApplyPxPreset(run->index);
        else if (name == "ButtonCMPxClick")
            out.model.Scan();
        else if (name == "ButtonPxCmClick")
            out.model.Print();
        // A throw above skips this call, so no refresh is expected after a failed step. The
        // returned texts are dropped here; CheckFreshSides compares them with the screen.
        if (run->target == Target::Digital)
            out.model.PxFigures(); // the refresh stores the megapixels
    } catch (const Failure& failure) {
        // The model is not rolled back: the expected state after a failure includes the values
        // stored before the throw.
        out.failure = failure.message();
    }
    return out;
}

// Appends to the caller's list and owns nothing, so the list must outlive it. Check and its two
// helpers each make their own Problems over the same list.
class Problems {
public:
    explicit Problems(std::vector<std::string>& list) : list_(list) {}
    // The actual value comes first and the expected one second; swapped arguments would still
    // compile but make the message say the opposite.
    template <class A, class B> void Equal(const char* what, const A& actual, const B& expected) {
        if (actual == expected)
            return;
        std::ostringstream out;
        out << what << ": is " << Shown(actual) << ", expected " << Shown(expected);
        list_.push_back(out.str());
    }
    void Add(std::string problem) { list_.push_back(std::move(problem)); }

private:
    // The two text overloads win over the template and add quotes, so that an empty text or a
    // stray blank can be seen in a message. Other values go to the stream as they are.
    static std::string Shown(const QString& text) { return Quoted(text); }
    static std::string Shown(const std::string& text) { return "\"" + text + "\""; }
    template <class T> static T Shown(const T& value) { return value; }
    std::vector<std::string>& list_;
};

// A true flag means that this part of the screen must not have changed; a false one leaves the
// part unjudged here.
void ExpectScreenPart(Problems& p, const Snapshot& now, const Snapshot& before, bool analog,
                      bool digital, bool dpi) {
    if (analog) {
        p.Equal("EditMMKurz (untouched)", now.mmKurz, before.mmKurz);
        p.Equal("EditMMLang (untouched)", now.mmLang, before.mmLang);
        p.Equal("analog mark (untouched)", now.markMm, before.markMm);
    }
    if (digital) {
        p.Equal("EditPxKurz (untouched)", now.pxKurz, before.pxKurz);
        p.Equal("EditPxLang (untouched)", now.pxLang, before.pxLang);
        p.Equal("EditPxMio (untouched)", now.pxMio, before.pxMio);
        p.Equal("EditMByte (untouched)", now.mByte, before.mByte);
        p.Equal("digital mark (untouched)", now.markPx, before.markPx);
    }
    if (dpi)
        p.Equal("EditDpi (untouched)", now.dpi, before.dpi);
}

// Points into the given Snapshot so that Check can overwrite the typed field in its expectation;
// the pointer lives no longer than that Snapshot.
QString* FieldIn(Snapshot& s, const std::string& handler) {
    if (handler == "EditMMKurzChange")
        return &s.mmKurz;
    if (handler == "EditMMLangChange")
        return &s.mmLang;
    if (handler == "EditPxKurzChange")
        return &s.pxKurz;
    if (handler == "EditPxLangChange")
        return &s.pxLang;
    if (handler == "EditDpiChange")
        return &s.dpi;
    if (handler == "EditPxMio")
        return &s.pxMio;
    if (handler == "EditMByte")
        return &s.mByte;
    return nullptr;
}

} // namespace

// The values must follow the member order of Snapshot: two swapped fields of the same type would
// compile and be compared under the wrong name. The model is copied, so later events cannot change
// a Snapshot already taken.
Snapshot Take(const TFormRasterlot& f) {
    return {f.EditMMKurz->Text(),        f.EditMMLang->Text(),
            f.EditPxKurz->Text(),        f.EditPxLang->Text(),
            f.EditPxMio->Text(),         f.EditMByte->Text(),
            f.EditDpi->Text(),           f.RadioGroupMm->ItemIndex(),
            f.RadioGroupPx->ItemIndex(), f.Model,
            QApplication::focusWidget()};
}

// Keeps a reference, so the form must outlive the checker.
EventChecker::EventChecker(const TFormRasterlot& form) : form_(form) {}

// Meant to come before the first Check, while both fresh flags still have their initial true;
// after a failed event it would skip that side.
std::vector<std::string> EventChecker::CheckStart() {
    std::vector<std::string> problems;
    CheckFreshSides(Take(form_), problems);
    return problems;
}

std::vector<std::string> EventChecker::Check(const Snapshot& before, const WindowObserver& seen,
                                             int key, Qt::KeyboardModifiers modifiers) {
    std::vector<std::string> problems;
    Problems p(problems);
    const Snapshot now = Take(form_);

    // One user event reaches at most one handler at the top level.
    if (seen.topRuns.size() > 1) {
        std::string names;
        for (const HandlerRun& run : seen.topRuns)
            names += " " + run.name;
        p.Add("one event reached several handlers:" + names);
        return problems;
    }
    // Points into `seen`, and null means that the event reached no handler, which is a valid
    // outcome.
    const HandlerRun* run = seen.topRuns.empty() ? nullptr : &seen.topRuns.front();
    if (run)
        ++handlerCounts[run->name + (run->failure ? " (failed)" : "")];
    const bool failed = run && run->failure;

    // The boxes.
    std::vector<QString> reports;
    int informationBoxes = 0;
    for (const testing::BoxSeen& box : seen.boxes) {
        if (box.kind == "Information") {
            ++informationBoxes;
            ++boxCounts["Information: InfoText()"];
            p.Equal("information box caption", box.caption, QStringLiteral("Information"));
            if (box.text != InfoText())
                p.Add("information box text: " + Quoted(box.text));
            continue;
        }
        ++boxCounts[CountKey(box.text)];
        // A box that is not "Information" is judged as an error report; one of an unknown kind is
        // named here and still takes part in the count below.
        p.Equal("box kind", box.kind, QStringLiteral("Error"));
        p.Equal("error report caption", box.caption, AppTitle());
        reports.push_back(box.text);
    }
    p.Equal("information boxes", informationBoxes, run && run->name == "BitBtn1Click" ? 1 : 0);
    // The loop below pairs reports and caught failures by index, which means nothing when the
    // counts differ, so the check ends with what it has found so far.
    if (reports.size() != seen.caught.size()) {
        p.Add("error reports: " + std::to_string(reports.size()) + " for " +
              std::to_string(seen.caught.size()) + " caught failures");
        return problems;
    }

    // Each report: the failure that was caught, in one of the five forms.
    int nested = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const QString& text = reports[i];
        const CaughtFailure& caught = seen.caught[i];
        p.Equal("report text", text, WithStop(QString::fromStdString(caught.message)));
        const TEdit* field = FieldOf(form_, caught.run.name);
        const bool cm =
            caught.run.name == "EditMMKurzChange" || caught.run.name == "EditMMLangChange";
        // Built from the field's text after the event. With "12x" in EditPxKurz the report must
        // read "'12x' ist kein gültiger Integerwert."; the two centimetre fields use the
        // Fließkommawert form instead.
        const QString conversion =
            field ? QStringLiteral("'") + field->Text() +
                        (cm ? QStringLiteral("' ist kein gültiger Fließkommawert.")
                            : QStringLiteral("' ist kein gültiger Integerwert."))
                  : QString();
        if (text != DivisionByZero && text != InvalidOperation && text != Overflow &&
            text != conversion)
            p.Add("report " + Quoted(text) + " is none of the five messages for " +
                  caught.run.name + " (field text " + Quoted(field ? field->Text() : QString()) +
                  ")");
        // When the user's own handler failed, its report must stand alone; more reports would mean
        // that fields were still being rewritten after the failure.
        if (caught.run.top) {
            if (reports.size() != 1)
                p.Add("the user's event failed and " + std::to_string(reports.size()) +
                      " reports appeared");
            continue;
        }
        // A failure inside the program's own rewrite of a centimetre field.
        ++nested;
        ++rewriteReports;
        if (!cm || !run || run->target != Target::Analog || failed)
            p.Add("a report from a nested " + caught.run.name + " after " +
                  (run ? run->name : std::string("no handler")));
        // The written text has to be a readable number, so a conversion message would be wrong
        // here. For example, 2.1475E8 cm is 2147500000 mm, above the 32-bit limit of 2147483647.
        p.Equal("nested report", text, InvalidOperation);
        // The parsed value is dropped; it matters only whether the text the program wrote can be
        // read.
        try {
            ParseFloat(caught.run.text.toStdString());
        } catch (const Failure&) {
            p.Add("the program wrote a text that does not parse: " + Quoted(caught.run.text));
        }
    }
    // There are two centimetre fields, and each may raise one report when it is rewritten.
    if (nested > 2)
        p.Add(std::to_string(nested) + " nested reports in one event");

    // The model: what the core computes for the event.
    const Outcome expected = Simulate(before.model, run);
    // Compares two optionals, so it catches a failure the core does not give, one the window
    // missed, and a different message.
    if (run && run->failure != expected.failure)
        p.Add(run->name + " with " + Quoted(run->text) + ": failure " +
              (run->failure ? Quoted(QString::fromStdString(*run->failure)) : "none") +
              ", the core gives " +
              (expected.failure ? Quoted(QString::fromStdString(*expected.failure)) : "none"));
    const SizeModel& m = now.model;
    const SizeModel& e = expected.model;
    // After a successful analog event the model may hold the value read back from the rewritten,
    // rounded text, so only the centimetre texts have to agree. In other cases nothing was
    // rewritten and the values must match exactly.
    if (run && run->target == Target::Analog && !failed) {
        p.Equal("MmKurz as centimetres", CmText(m.MmKurz), CmText(e.MmKurz));
        p.Equal("MmLang as centimetres", CmText(m.MmLang), CmText(e.MmLang));
    } else {
        p.Equal("MmKurz", m.MmKurz, e.MmKurz);
        p.Equal("MmLang", m.MmLang, e.MmLang);
    }
    p.Equal("PxKurz", m.PxKurz, e.PxKurz);
    p.Equal("PxLang", m.PxLang, e.PxLang);
    p.Equal("Dpi", m.Dpi, e.Dpi);
    p.Equal("PxMio", m.PxMio, e.PxMio);

    // The screen: what the event did not touch stays.
    if (!run || failed || run->target == Target::Help || run->target == Target::WebLink ||
        run->target == Target::Figures || run->target == Target::Resolution) {
        // `before` was taken ahead of the typing, so the edited field is replaced by the text the
        // handler saw. A click has no such field and leaves the expectation unchanged.
        Snapshot expectedScreen = before;
        if (run)
            if (QString* typed = FieldIn(expectedScreen, run->name)) {
                // the edited field keeps the text the user made
                *typed = run->text;
            }
        ExpectScreenPart(p, now, expectedScreen, true, true, true);
    } else {
        const bool analog = run->target == Target::Analog;
        // An analog event passes false, true, true: its own side was refreshed and is judged by
        // CheckFreshSides, while the digital side and the dpi field must stay.
        ExpectScreenPart(p, now, before, !analog, analog, true);
    }
    // A side is in step again after an event of its own that ran to its end.
    if (run && run->target == Target::Analog)
        analogFresh_ = !failed;
    if (run && run->target == Target::Digital)
        digitalFresh_ = !failed;
    // This event does not refresh the side, so its fields need not match the model until a digital
    // event runs through again.
    if (run && run->target == Target::Figures)
        digitalFresh_ = false;
    // Must follow the flag updates; otherwise a side whose event has just failed would be compared
    // with the model as if it had been refreshed.
    CheckFreshSides(now, problems);

    // The web link.
    const std::vector<QString> opened = run && run->target == Target::WebLink
                                            ? std::vector<QString>{QString::fromUtf8(WebUrl)}
                                            : std::vector<QString>{};
    // Compares the whole list, so a second opening or a different address is a problem too, though
    // the message gives only the count.
    if (seen.opened != opened)
        p.Add("the web link opened " + std::to_string(seen.opened.size()) + " targets");

    if (modifiers == Qt::NoModifier)
        CheckArrowKey(before, now, run, key, problems);

    if (!form_.isVisible() || QApplication::activeWindow() != &form_)
        p.Add("the main window is not shown and active");
    return problems;
}

// Starts from the item that had the focus before the event, because by now the focus has moved. It
// then expects a click, a mere move of focus, or no handler at all.
void EventChecker::CheckArrowKey(const Snapshot& before, const Snapshot& now, const HandlerRun* run,
                                 int key, std::vector<std::string>& problems) const {
    if (key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Right && key != Qt::Key_Down)
        return;
    Problems p(problems);
    const int step = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
    for (const TRadioGroup* group : {form_.RadioGroupMm, form_.RadioGroupPx})
        for (int i = 0; i < group->Count(); ++i) {
            if (before.focus != group->Item(i))
                continue;
            const bool analog = group == form_.RadioGroupMm;
            // Adding the count keeps the left operand of % from going negative. With 5 items, Left
            // from item 0 gives (0 - 1 + 5) % 5 = 4, and Right from item 4 gives (4 + 1 + 5) % 5 =
            // 0.
            const int next = (i + step + group->Count()) % group->Count();
            // Compares a bool rather than the two pointers, whose addresses would say little in a
            // message.
            p.Equal("the item an arrow key moves onto is focused", now.focus == group->Item(next),
                    true);
            const int mark = analog ? before.markMm : before.markPx;
            // From an item that has the focus but not the mark, the key may move only the focus,
            // so a handler run is a problem.
            if (mark != i) {
                if (run)
                    p.Add("an arrow key from an unmarked item reached " + run->name);
                return;
            }
            const std::string click = analog ? "RadioGroupMmClick" : "RadioGroupPxClick";
            if (!run || run->name != click || run->index != next)
                p.Add("an arrow key from marked item " + std::to_string(i) + " reached " +
                      (run ? run->name + " at " + std::to_string(run->index) : "no handler") +
                      ", not " + click + " at " + std::to_string(next));
            return;
        }
    // Reached only when no item of either group had the focus before the key.
    if (run)
        p.Add("an arrow key outside the radio items reached " + run->name);
}

// Compares a side's texts and mark with the model only while its flag is set; the comparison of
// radio items with their group runs in any case.
void EventChecker::CheckFreshSides(const Snapshot& now, std::vector<std::string>& problems) const {
    Problems p(problems);
    const SizeModel& m = now.model;
    if (analogFresh_) {
        p.Equal("EditMMKurz", now.mmKurz, QString::fromStdString(CmText(m.MmKurz)));
        p.Equal("EditMMLang", now.mmLang, QString::fromStdString(CmText(m.MmLang)));
        p.Equal("analog mark", now.markMm, m.MatchMmPreset());
    }
    if (digitalFresh_) {
        // PxFigures stores the megapixels in the model it is called on, so it runs on a copy; the
        // snapshot's own PxMio stays untouched and can be checked against the fresh result below.
        SizeModel copy = m;
        const PxFigureTexts figures = copy.PxFigures();
        p.Equal("EditPxKurz", now.pxKurz, QString::fromStdString(FormatInt(m.PxKurz)));
        p.Equal("EditPxLang", now.pxLang, QString::fromStdString(FormatInt(m.PxLang)));
        p.Equal("EditPxMio", now.pxMio, QString::fromStdString(figures.mioPixel));
        p.Equal("EditMByte", now.mByte, QString::fromStdString(figures.megaByte));
        p.Equal("PxMio against the pixels", m.PxMio, copy.PxMio);
        p.Equal("digital mark", now.markPx, m.MatchPxPreset());
    }
    // The shown mark is the one its group reports.
    for (const TRadioGroup* group : {form_.RadioGroupMm, form_.RadioGroupPx})
        for (int i = 0; i < group->Count(); ++i)
            if (group->Item(i)->isChecked() != (i == group->ItemIndex()))
                p.Add("radio item " + std::to_string(i) + " shows " +
                      (group->Item(i)->isChecked() ? "marked" : "unmarked") + ", its group holds " +
                      std::to_string(group->ItemIndex()));
}

} // namespace rasterlot::monkey
