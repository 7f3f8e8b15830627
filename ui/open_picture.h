#pragma once
// A picture given to the window, dropped on it or named on the command line:
// which file it is and its two sides. Each check that fails throws the one
// failure type with a German message that names the file.

#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>

namespace rasterlot {

// The sides of a picture in pixels, the long one first.
struct PictureSides {
    std::int32_t lang = 0;
    std::int32_t kurz = 0;
};

// The path of the one local file among dropped URLs. Throws a Picture failure
// for two or more URLs, or for one that is no file on this computer:
//   {file:///home/a/b.png}               -> "/home/a/b.png"
//   {https://example.org/b.png}          -> throws "„https://example.org/b.png“ ist keine ..."
QString DroppedFile(const QList<QUrl>& urls);

// Reads the sides of the picture at `path` from its header. Throws a Picture
// failure when the file is missing, a folder or no regular file, cannot be
// read, or is no picture whose size Qt's image readers find.
//   a 3000 x 4000 PNG -> {4000, 3000}
PictureSides ReadPictureSides(const QString& path);

// `path` as the messages name it: the platform's separators.
QString ShownPath(const QString& path);

} // namespace rasterlot
