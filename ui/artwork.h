#pragma once
// The window's artwork, compiled in as pixels (assets/artwork_pixels.h, made by
// tools/make_assets.py with the files in assets/) and handed to Qt from
// memory. Reading an image through QImageReader, even a BMP from the resources
// with its format named, makes Qt 6 load every image-format plugin installed;
// the start needs none of them. Each image is in the format that Qt's reader
// gives for its file.

#include <QIcon>
#include <QImage>
#include <QPoint>

namespace rasterlot {

// The photograph, 300 x 372 (picture.bmp).
QImage PictureArtwork();

enum class GlyphArtwork { Scan, Print, Help };
// A button's glyph strip: the glyph and its disabled look side by side
// (glyph_scan.bmp, glyph_print.bmp, glyph_help.bmp).
QImage GlyphStrip(GlyphArtwork glyph);

// The hand of the link cursor, 32 x 32 with a transparent background
// (hand.png), and its hot spot.
QImage HandArtwork();
QPoint HandHotSpot();

// The program's icon in every size from 16 to 256 pixels, each drawn for its
// size, so that it stays sharp wherever the system shows it, at any scaling.
QIcon WindowIcon();

} // namespace rasterlot
