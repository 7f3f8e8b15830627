#pragma once
// The size calculator: one picture as analog size (whole millimetres), digital
// size (pixels) and resolution (pixels per inch), the standard sizes, and the
// conversions between the two sides.
//
// All arithmetic runs in Extended with the nearest Extended values of 0.1, 25.4,
// 1/25.4 and 0.000001. Products of two model values are formed exactly in 64
// bits, never wrapping around. An operation that fails throws rasterlot::Failure
// at the faulting step: what it stored before stays, nothing after it is stored.
// No value is range-checked: zero and negative values flow through like others.

#include "core/number_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rasterlot {
inline namespace RASTERLOT_EXTENDED_NAMESPACE {

enum class Side { Kurz, Lang };

// A standard size; `text` is the item text of its radio button.
struct Preset {
    std::int32_t kurz;
    std::int32_t lang;
    std::string_view text;
};

// Analog standard sizes in millimetres, short side first.
inline constexpr std::array<Preset, 7> MmPresets{{
    {24, 36, "Kleinbild-Dia (24 x 36 mm)"},
    {70, 100, "Abzug (7 x 10 cm)"},
    {90, 130, "Abzug (9 x 13 cm)"},
    {100, 150, "Abzug (10 x 15 cm)"},
    {130, 180, "Abzug (13 x 18 cm, ca. A5)"},
    {200, 300, "Poster (20 x 30 cm, ca. A4)"},
    {300, 450, "Poster (30 x 45 cm, ca. A3)"},
}};

// Digital standard sizes in pixels; the item texts name the long side first.
inline constexpr std::array<Preset, 7> PxPresets{{
    {480, 640, "640 x 480 VGA"},
    {576, 768, "768 x 576 S-VHS + DVD"},
    {600, 800, "800 x 600 S-VGA"},
    {768, 1024, "1024 x 768 XGA"},
    {1024, 1280, "1280 x 1024"},
    {1200, 1600, "1600 x 1200 UXGA"},
    {1080, 1920, "1920 x 1080 HDTV"},
}};

// The texts beside "Mio Pixel" and "MegaByte".
struct PxFigureTexts {
    std::string mioPixel;
    std::string megaByte;
};

// The centimetre text of a millimetre value: FormatFixed(mm * 0.1, 5, 1).
// With '.' as DecimalMark:
//   CmText(70)     -> "7.0"       CmText(-5)       -> "-0.5"
//   CmText(125)    -> "12.5"      CmText(123456)   -> "12346.0"
//   CmText(999999) -> "1E5"
std::string CmText(std::int32_t mm);

class SizeModel {
public:
    std::int32_t MmKurz = 0, MmLang = 0, PxKurz = 0, PxLang = 0, Dpi = 0;
    float PxMio = 0.0f;

    // The index of the preset that is exactly (short, long), or -1.
    // 24 x 36 mm -> 0; 36 x 24 mm -> -1.
    int MatchMmPreset() const;
    int MatchPxPreset() const;

    // Sets both sides from the preset `index`; any other index changes nothing.
    void ApplyMmPreset(int index);
    void ApplyPxPreset(int index);

    // Centimetre text to whole millimetres: RoundToInt(ParseFloat(text) * 10).
    //   "7.25" -> 72 (ties to even)    "7.26" -> 73    "1E999" -> throws invalid operation
    //   "1E4932" -> throws overflow (ten times the value leaves the range)
    void SetMmFromText(Side side, std::string_view text);
    // ParseInt(text), stored unchanged.
    void SetPxFromText(Side side, std::string_view text);
    void SetDpiFromText(std::string_view text);

    // Analog to digital: Px := RoundToInt((Mm * Dpi) * (1/25.4)), the short side
    // stored before the long side is computed. Dpi 0 gives 0 pixels.
    //   at 300 ppi: 24 x 36 mm -> 283 x 425 px; 70 x 100 mm -> 827 x 1181 px
    void Scan();
    // Digital to analog: Mm := RoundToInt((Px / Dpi) * 25.4), short side first.
    // With Dpi 0 the short side fails before anything is stored: "Fließkommadivision
    // durch Null" when PxKurz is not 0, "Fehler bei Fließkommaoperation" when it is.
    //   at 300 ppi: 827 x 1181 px -> 70 x 100 mm; 480 x 640 px -> 41 x 54 mm
    void Print();

    // Stores PxMio = float((PxKurz * PxLang) * 0.000001) and returns
    // FormatGeneral(PxMio) and FormatGeneral(PxMio * 3), the latter taken in
    // Extended and not rounded to float again. With '.' as DecimalMark:
    //   640 x 480 -> "0.307200014591217", "0.921600043773651"
    //   1 x 1     -> "9.99999997475243E-7", "2.99999999242573E-6"
    PxFigureTexts PxFigures();
};

} // namespace RASTERLOT_EXTENDED_NAMESPACE
} // namespace rasterlot
