#pragma once
// A picture given to the window, dropped on it or named on the command line:
// what only the window can find of it, the dropped URLs and the file on disk
// through Qt. What is made of them, and each message, the flow decides
// (flow/picture_check.h).

#include "flow/picture_check.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace rasterlot {

// The path of the one local file among dropped URLs, a drop the flow refuses
// (CheckDrop) thrown as its Picture failure, each URL named as a person reads
// it (a local path with the platform's separators, any other URL whole):
//   {file:///home/a/b.png}               -> "/home/a/b.png"
//   {https://example.org/b.png}          -> throws "„https://example.org/b.png“ ist keine ..."
QString DroppedFile(const QList<QUrl>& urls);

// What became of the file at `path`, and the sides Qt's image readers find
// in its header (ui/picture_size.h):
//   a 3000 x 4000 PNG -> {Read, 3000, 4000}    a text file -> {Read, 0, 0}
//   a folder          -> {Folder}              a pipe      -> {NotRegular}
PictureRead ReadPicture(const QString& path);

// `path` as the messages name it: the platform's separators.
QString ShownPath(const QString& path);

} // namespace rasterlot
