#pragma once
// The web link: hands a target to the desktop, which opens it with the action
// registered for its kind; for the maker's web address that is the browser.

#include <QString>

#include <functional>

namespace rasterlot {

// The show-window code for "show the opened document normally".
constexpr int SW_SHOW = 5;

// Opens `target` through the current ShellOpener and returns its result unchanged:
// 2 means "not found" (no handler could open it), a value above 32 success.
// On exactly 2 it shows the error box ">" + target + "< ist nicht ausführbar" and
// returns after the user has closed it. Every other refusal (0 to 32) shows the
// error box ">" + target + "< lässt sich nicht öffnen: " + the reason in German;
// a result above 32 (or below 0, which no shell answers) is silent.
// Null texts reach the opener as empty strings. A text of more than 79 characters
// is refused before anything is opened: it throws Failure(InvalidOperation,
// ">" + text + "< ist länger als 79 Zeichen").
// With WebUrl "http://rasterlot.example.org" and SW_SHOW:
//   the opener answers 42 -> 42, no box
//   the opener answers 2  -> 2, after the box ">http://rasterlot.example.org< ist nicht ausführbar"
//   the opener answers 31 -> 31, after the box ">http://rasterlot.example.org< lässt sich
//                            nicht öffnen: kein Programm ist dafür eingerichtet"
int LaunchDocument(const QString& target, const QString& parameters, const QString& directory,
                   int showCommand);

// The seam: the function that hands a target to the desktop; tests replace it.
using ShellOpener = std::function<int(const QString& target, const QString& parameters,
                                      const QString& directory, int showCommand)>;

// Replaces the opener; an empty function restores the real one, ShellOpen
// (ui/toolkit/shell.h): ShellExecuteW on Windows, QDesktopServices elsewhere.
void SetShellOpener(ShellOpener opener);

// The web link of the picture and the link button:
// LaunchDocument(WebUrl, "", "", SW_SHOW), result ignored.
void OpenWebLink();

} // namespace rasterlot
