#pragma once
// The window font: "MS Sans Serif" with a character height of 11 pixels, or
// where a system lacks it the nearest face whose line is 13 pixels high at
// 96 pixels per inch. Each system has its own source file
// (design_font_windows.cpp, design_font_unix.cpp for the others).

#include <QFont>

namespace rasterlot {

// Windows: Microsoft Sans Serif, the TrueType cut of MS Sans Serif that every
// Windows since 2000 has (MS Sans Serif itself is a bitmap font there), else
// Tahoma, else the system's dialog font (QGuiApplication::font()).
// Elsewhere: DejaVu Sans Condensed, whose condensed cut is
// narrow enough for the preset texts to fit.
QFont DesignFont();

} // namespace rasterlot
