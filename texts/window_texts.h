#pragma once
// Every text that the window and the page show or speak, in UTF-8, in one
// place: the window (ui/) and the web page (web/) both take them from here, so that the
// two cannot drift apart. Plain C++ without Qt, so that the WebAssembly build
// of the page compiles it too. The preset captions are the core's
// (MmPresets, PxPresets in core/size_model.h), the failure messages of the
// calculator too (core/); the web address and the author line are the build's
// settings (texts/web_settings.h); the few texts only the page has are in
// texts/page_texts.json.
//
// A caption's "&" marks its access key: "&Scannen" shows "Scannen" with the S
// underlined and answers Alt+S.

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace rasterlot::texts {

// The program's name: the window's title, the page's title and the title of
// the page's failure boxes. (The window's failure box is titled by the name
// its executable has, AppTitle in ui/toolkit/app_title.h.)
inline constexpr char AppName[] = "Rasterlot";

// The group boxes' captions, with their closing blank, and the radio groups'.
inline constexpr char BoxAnalog[] = "Bildgröße (analog) ";
inline constexpr char BoxDigital[] = "Bildgröße (digital) ";
inline constexpr char BoxResolution[] = "Auflösung ";
inline constexpr char PresetGroup[] = "Standard ";

// The labels beside the fields.
inline constexpr char Times[] = "x";
inline constexpr char Equals[] = "=";
inline constexpr char UnitCm[] = "cm";
inline constexpr char UnitPixel[] = "Pixel";
inline constexpr char UnitPpi[] = "ppi";
inline constexpr char MioPixel[] = "Mio Pixel";
inline constexpr char MegaByte[] = "MegaByte";

// The buttons.
inline constexpr char Scan[] = "&Scannen";
inline constexpr char Print[] = "&Drucken";
// The help button shows its glyph and a single blank.
inline constexpr char HelpCaption[] = " ";

// The picture's tool tip until the start puts the web address in its place.
inline constexpr char PictureHint[] = "Zur Webseite";

// The resolution field's text at the start.
inline constexpr char StartResolution[] = "300";

// What a screen reader speaks for each control: German, the visible word first.
inline constexpr char NamePresetsMm[] = "Standardgröße (analog)";
inline constexpr char NamePresetsPx[] = "Standardgröße (digital)";
inline constexpr char NameMmKurz[] = "Kurze Seite (cm)";
inline constexpr char NameMmLang[] = "Lange Seite (cm)";
inline constexpr char NamePxKurz[] = "Kurze Seite (Pixel)";
inline constexpr char NamePxLang[] = "Lange Seite (Pixel)";
inline constexpr char NamePxMio[] = "Mio Pixel";
inline constexpr char NameMByte[] = "MegaByte";
inline constexpr char NameDpi[] = "Auflösung (ppi)";
inline constexpr char NameScan[] = "Scannen: Pixel aus Zentimetern berechnen";
inline constexpr char NamePrint[] = "Drucken: Zentimeter aus Pixeln berechnen";
inline constexpr char NameHelp[] = "Hilfe: typische Auflösungen";
// Behind the web address: the link button's and the picture's names.
inline constexpr char NameLinkSuffix[] = ", Webseite öffnen";
inline constexpr char NamePictureSuffix[] = ", Bild: Webseite öffnen";

// The information box's lines 1 to 8; line 9 is AuthorLine, line 10
// InfoVersionPrefix and the version. A line of one blank separates.
inline constexpr const char* InfoLines[] = {
    "Standard-Scans vom Papierbild : 300 ppi",
    " ",
    "Standard-Scans vom Dia : 2000 ppi",
    "Top Scans vom Dia : 4000 ppi",
    " ",
    "Digitaldruck : 150 ppi",
    "Digitaldruck in guter Qualität : 250 ppi",
    " ",
};
inline constexpr char InfoVersionPrefix[] = "Rasterlot Programmversion ";

// The information box's text: InfoLines, then `author` (AuthorLine) and the
// version behind InfoVersionPrefix, each line but the last ended by `lineBreak`
// (the window's box starts a new line at a carriage return, the page's at a
// line feed):
//   InfoText("Autor", "8.1", '\n')
//   -> "Standard-Scans vom Papierbild : 300 ppi\n \n ... \nAutor\nRasterlot Programmversion 8.1"
inline std::string InfoText(std::string_view author, std::string_view version, char lineBreak) {
    std::string text;
    for (const char* line : InfoLines)
        text.append(line).push_back(lineBreak);
    text.append(author).push_back(lineBreak);
    return text.append(InfoVersionPrefix).append(version);
}

// The message boxes' titles and their one button.
inline constexpr char TitleError[] = "Fehler";
inline constexpr char TitleInformation[] = "Information";
inline constexpr char ButtonOk[] = "OK";

// The web link's refusals; "%1" is the address, "%2" the longest it may be,
// or why the shell opened nothing.
inline constexpr char LinkTooLong[] = ">%1< ist länger als %2 Zeichen";
inline constexpr char LinkNotExecutable[] = ">%1< ist nicht ausführbar";
inline constexpr char LinkNotOpened[] = ">%1< lässt sich nicht öffnen: %2";
// Why the shell opened nothing, by its answer (ShellExecute's numbers in
// ui/web_link.cpp); "%1" in ShellOther the answer.
inline constexpr char ShellNoMemory[] = "zu wenig Arbeitsspeicher";
inline constexpr char ShellPathNotFound[] = "der Pfad wurde nicht gefunden";
inline constexpr char ShellAccessDenied[] = "der Zugriff wurde verweigert";
inline constexpr char ShellBadFormat[] = "das Programm dafür ist ungültig";
inline constexpr char ShellSharing[] = "die Datei ist von einem anderen Programm gesperrt";
inline constexpr char ShellIncompleteAssociation[] =
    "die Zuordnung eines Programms ist unvollständig";
inline constexpr char ShellTimeout[] = "das Programm antwortete nicht rechtzeitig";
inline constexpr char ShellDdeFailed[] = "das Programm lehnte die Anfrage ab";
inline constexpr char ShellBusy[] = "das Programm ist beschäftigt";
inline constexpr char ShellNoAssociation[] = "kein Programm ist dafür eingerichtet";
inline constexpr char ShellDllNotFound[] = "eine Programmbibliothek fehlt";
inline constexpr char ShellOther[] = "Fehler %1";

// Opening a picture. "%1" is the file's name in „“ quotes (Quoted).
inline constexpr char PictureNotFound[] = "Die Datei %1 gibt es nicht";
inline constexpr char PictureIsFolder[] = "%1 ist ein Ordner, keine Bilddatei";
inline constexpr char PictureNotRegular[] = "%1 ist keine gewöhnliche Datei";
inline constexpr char PictureUnreadable[] = "Die Datei %1 lässt sich nicht lesen";
inline constexpr char PictureUnknown[] =
    "Die Datei %1 ist kein Bild, dessen Größe Rasterlot lesen kann";
// Dropping more or less than one file, or an address that is no file here.
// "%1" the count, "%2" the first three names in quotes, joined by ", ", and
// DropMore for the rest.
inline constexpr char DropNone[] = "Es wurde keine Datei abgelegt";
inline constexpr char DropMany[] =
    "Rasterlot nimmt ein Bild auf einmal, hier sind es %1 Dateien: %2";
inline constexpr char DropMore[] = " und %1 weitere";
inline constexpr char DropNotLocal[] = "%1 ist keine Datei auf diesem Rechner";
inline constexpr char QuoteOpen[] = "„";
inline constexpr char QuoteClose[] = "“";

// `name` in the quotes the messages set around a file's name or address:
//   Quoted("a b.png") -> "„a b.png“"
inline std::string Quoted(std::string_view name) {
    return std::string(QuoteOpen).append(name).append(QuoteClose);
}

// `text` with its first `mark` replaced by `value`, as QString::arg fills a
// placeholder: Filled(PictureUnknown, "„a.txt“") -> "Die Datei „a.txt“ ist kein ...".
inline std::string Filled(std::string_view text, std::string_view value,
                          std::string_view mark = "%1") {
    std::string filled(text);
    if (const std::size_t at = filled.find(mark); at != std::string::npos)
        filled.replace(at, mark.size(), value);
    return filled;
}

// How many of the files dropped at once the message names: three tell which
// drop it was; a folder's worth would fill the screen.
inline constexpr std::size_t DropNamed = 3;

// The message for the files `names` dropped at once (more than one), which
// names the first DropNamed of them, each in „“:
//   DropManyMessage({"a", "b"})
//   -> "Rasterlot nimmt ein Bild auf einmal, hier sind es 2 Dateien: „a“, „b“"
//   DropManyMessage({"a", "b", "c", "d", "e"})
//   -> "Rasterlot nimmt ein Bild auf einmal, hier sind es 5 Dateien: „a“, „b“,
//       „c“ und 2 weitere"
inline std::string DropManyMessage(std::span<const std::string> names) {
    std::string list;
    for (const std::string& name : names.first(std::min(names.size(), DropNamed))) {
        if (!list.empty())
            list += ", ";
        list += Quoted(name);
    }
    if (names.size() > DropNamed)
        list += Filled(DropMore, std::to_string(names.size() - DropNamed));
    return Filled(Filled(DropMany, std::to_string(names.size())), list, "%2");
}

// A picture whose sides the model cannot take at this resolution:
//   PictureUnconvertible("„a.tif“", "4000", "3000", "0", "Fließkommadivision durch Null")
//   -> "Das Bild „a.tif“ (4000 x 3000 Pixel) lässt sich bei 0 ppi nicht umrechnen:
//       Fließkommadivision durch Null"
inline std::string PictureUnconvertible(std::string_view quotedName, std::string_view lang,
                                        std::string_view kurz, std::string_view dpi,
                                        std::string_view reason) {
    std::string message = "Das Bild ";
    message.append(quotedName).append(" (").append(lang).append(" x ").append(kurz);
    message.append(" Pixel) lässt sich bei ").append(dpi).append(" ppi nicht umrechnen: ");
    return message.append(reason);
}

} // namespace rasterlot::texts
