#pragma once
// The cases of the picture check (flow/picture_check.h), once for every test
// that holds it: the flow's own (picture_check_test.cpp), the window's
// (tests/ui/open_picture_test.cpp: each case made as a file and dropped) and
// the page's (tests/web/page_window_test.cpp: each case the page can meet,
// through its bridge). A file is named as the user names it; a front end that
// names it by its whole path puts that path in the message's „“ in its place.
// Messages stand as the flow throws them, without the box's full stop.

#include "flow/picture_check.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace rasterlot::testing {

struct PictureCase {
    const char* name;
    const char* fileName;
    PictureRead read;
    // The resolution typed before the picture comes.
    const char* dpi;
    // A picture that opens: its sides, and the centimetre fields after it.
    PictureSides sides;
    const char* cmLang;
    const char* cmKurz;
    // A picture refused: the message; empty for one that opens.
    const char* message;
};

inline void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

// A file whose header gave `width` x `height`.
constexpr PictureRead Sized(std::int32_t width, std::int32_t height) {
    return {PictureFile::Read, width, height};
}

constexpr PictureCase Opens(const char* name, const char* fileName, PictureRead read,
                            const char* dpi, PictureSides sides, const char* cmLang,
                            const char* cmKurz) {
    return {name, fileName, read, dpi, sides, cmLang, cmKurz, ""};
}

constexpr PictureCase Refused(const char* name, const char* fileName, PictureRead read,
                              const char* dpi, const char* message) {
    return {name, fileName, read, dpi, {}, "", "", message};
}

inline constexpr PictureCase kPictureCases[] = {
    // 600 px at 300 ppi are 50.8 mm, kept as 51; 400 px 33.87 mm, kept as 34.
    Opens("Landscape", "quer.png", Sized(600, 400), "300", {600, 400}, "5.1", "3.4"),
    Opens("Upright", "Łódź Foto.tif", Sized(3000, 4000), "300", {4000, 3000}, "33.9", "25.4"),
    Opens("Square", "quadrat.png", Sized(1000, 1000), "300", {1000, 1000}, "8.5", "8.5"),
    // 1 px at 300 ppi is 0.085 mm, kept as 0.
    Opens("OnePixel", "punkt.png", Sized(1, 1), "300", {1, 1}, "0.0", "0.0"),
    Opens("TheResolutionGivesThePrintSize", "scan.tif", Sized(1181, 827), "150", {1181, 827},
          "20.0", "14.0"),
    // The largest sides a reader can give: 181818181 mm, in the exponent form.
    Opens("TheLargestSides", "riesig.tif", Sized(2147483647, 2147483647), "300",
          {2147483647, 2147483647}, "1.8182E7", "1.8182E7"),
    // No size: the reader knew no format, or the header was cut short or gave
    // a side of 0 (Qt's readers give -1 x -1 for none).
    Refused("NoSize", "a b.txt", Sized(0, 0), "300",
            "Die Datei „a b.txt“ ist kein Bild, dessen Größe Rasterlot lesen kann"),
    Refused("NoWidth", "schmal.png", Sized(0, 600), "300",
            "Die Datei „schmal.png“ ist kein Bild, dessen Größe Rasterlot lesen kann"),
    Refused("NegativeSides", "kaputt.png", Sized(-1, -1), "300",
            "Die Datei „kaputt.png“ ist kein Bild, dessen Größe Rasterlot lesen kann"),
    // The file is told before the resolution is asked.
    Refused("NoSizeAtZeroPpi", "notiz.txt", Sized(0, 0), "0",
            "Die Datei „notiz.txt“ ist kein Bild, dessen Größe Rasterlot lesen kann"),
    Refused("Missing", "gelöscht.png", {PictureFile::Missing}, "300",
            "Die Datei „gelöscht.png“ gibt es nicht"),
    Refused("Folder", "Scans 2024", {PictureFile::Folder}, "300",
            "„Scans 2024“ ist ein Ordner, keine Bilddatei"),
    // A pipe has no end: reading it would hang the window.
    Refused("Pipe", "rohr", {PictureFile::NotRegular}, "300", "„rohr“ ist keine gewöhnliche Datei"),
    Refused("Unreadable", "geheim.png", {PictureFile::Unreadable}, "300",
            "Die Datei „geheim.png“ lässt sich nicht lesen"),
    // 0 ppi: no print size; the typed "&Drucken" would fail the same way.
    Refused("AtZeroPpi", "a.png", Sized(4000, 3000), "0",
            "Das Bild „a.png“ (4000 x 3000 Pixel) lässt sich bei 0 ppi nicht umrechnen: "
            "Fließkommadivision durch Null"),
    // 2000000000 px at 1 ppi are 5.08E10 mm: beyond the model's whole millimetres.
    Refused("BeyondTheRangeAtOnePpi", "riesig.tif", Sized(2000000000, 1000000000), "1",
            "Das Bild „riesig.tif“ (2000000000 x 1000000000 Pixel) lässt sich bei 1 ppi nicht "
            "umrechnen: Fehler bei Fließkommaoperation"),
};

struct DropCase {
    const char* name;
    std::vector<DroppedItem> items;
    // The message; empty for a drop that is taken.
    const char* message;
};

inline void PrintTo(const DropCase& c, std::ostream* out) {
    *out << c.name;
}

inline const DropCase kDropCases[] = {
    {"OneFile", {{"foto.png"}}, ""},
    {"NoFile", {}, "Es wurde keine Datei abgelegt"},
    {"TwoFiles",
     {{"a.png"}, {"b.png"}},
     "Rasterlot nimmt ein Bild auf einmal, hier sind es 2 Dateien: „a.png“, „b.png“"},
    {"ThreeFiles",
     {{"a.png"}, {"b.png"}, {"c.png"}},
     "Rasterlot nimmt ein Bild auf einmal, hier sind es 3 Dateien: „a.png“, „b.png“, „c.png“"},
    {"FourFiles",
     {{"a.png"}, {"b.png"}, {"c.png"}, {"d.png"}},
     "Rasterlot nimmt ein Bild auf einmal, hier sind es 4 Dateien: „a.png“, „b.png“, „c.png“ "
     "und 1 weitere"},
    {"FiveFiles",
     {{"1.png"}, {"2.png"}, {"3.png"}, {"4.png"}, {"5.png"}},
     "Rasterlot nimmt ein Bild auf einmal, hier sind es 5 Dateien: „1.png“, „2.png“, „3.png“ "
     "und 2 weitere"},
    {"WebAddress",
     {{"https://example.org/bilder/foto.jpg", false}},
     "„https://example.org/bilder/foto.jpg“ ist keine Datei auf diesem Rechner"},
    // Many are refused by their count, an address among them named whole.
    {"AFileAndAWebAddress",
     {{"a.png"}, {"https://example.org/b.jpg", false}},
     "Rasterlot nimmt ein Bild auf einmal, hier sind es 2 Dateien: „a.png“, "
     "„https://example.org/b.jpg“"},
};

} // namespace rasterlot::testing
