#pragma once
// A picture given to either front end, dropped on it, chosen or named at the
// start: whether a drop brings the one file it takes, and which sides a file
// gives, decided here for the window (ui/open_picture.cpp) and the page
// (web/bridge/) alike. A front end finds only what its toolkit can: the items
// of a drop, what became of its file, the sides its header reader gave. Each
// check that fails throws one Picture failure, its message from texts/ and
// naming the file as the user knows it, in „“.

#include "core/size_model.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rasterlot {

// One item of a drop (or of a choice of files), named as the user knows it: a
// file by its path (the window) or its name (the page), an address whole.
struct DroppedItem {
    std::string name;
    bool isFile = true; // a file on this computer
};

// Returns when `items` are one file on this computer, and else throws:
//   {"a.png"}                             -> returns
//   {}                                    -> "Es wurde keine Datei abgelegt"
//   {"a", "b"}                            -> "Rasterlot nimmt ein Bild auf einmal, hier
//                                             sind es 2 Dateien: „a“, „b“"
//   {"a", "b", "c", "d", "e"}             -> "... sind es 5 Dateien: „a“, „b“, „c“ und 2 weitere"
//   {{"https://example.org/b.png", false}} -> "„https://example.org/b.png“ ist keine Datei
//                                             auf diesem Rechner"
// A drop of many is refused by its count before any item is looked at.
void CheckDrop(std::span<const DroppedItem> items);

// What became of the file a front end was given.
enum class PictureFile {
    Read,       // opened, and its header given to the front end's reader
    Missing,    // no such file
    Folder,     // a folder
    NotRegular, // a pipe, a device: reading it could block, or never end
    Unreadable, // there, but it cannot be opened for reading
};

// A front end's finding: the file, and for a file read the width and height
// its header gave, 0 or less for none (an unknown format, a header cut short).
struct PictureRead {
    PictureFile file = PictureFile::Read;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The sides of a picture in pixels, the long one first.
struct PictureSides {
    std::int32_t lang = 0;
    std::int32_t kurz = 0;

    friend bool operator==(const PictureSides&, const PictureSides&) = default;
};

// The sides of the picture `name` that `model` can take: the long side and
// then the short one written to the pixel fields and "&Drucken" pressed are
// tried on a copy, so that the picture fails before anything changes. Throws,
// with `name` "a.png" and the model at 300 ppi unless said:
//   Read 3000 x 4000                  -> {4000, 3000}   (upright or not, long first)
//   Read 0 x 0, Read 0 x 5, Read -1 x -1 (no size)
//                                     -> "Die Datei „a.png“ ist kein Bild, dessen Größe
//                                         Rasterlot lesen kann"
//   Missing                           -> "Die Datei „a.png“ gibt es nicht"
//   Folder                            -> "„a.png“ ist ein Ordner, keine Bilddatei"
//   NotRegular                        -> "„a.png“ ist keine gewöhnliche Datei"
//   Unreadable                        -> "Die Datei „a.png“ lässt sich nicht lesen"
//   Read 4000 x 3000 at 0 ppi         -> "Das Bild „a.png“ (4000 x 3000 Pixel) lässt sich
//                                         bei 0 ppi nicht umrechnen: Fließkommadivision
//                                         durch Null"
//   Read 2000000000 x 1000000000 at 1 ppi
//                                     -> "Das Bild „a.png“ (2000000000 x 1000000000 Pixel)
//                                         lässt sich bei 1 ppi nicht umrechnen: Fehler bei
//                                         Fließkommaoperation"
PictureSides CheckPicture(std::string_view name, const PictureRead& read, const SizeModel& model);

} // namespace rasterlot
