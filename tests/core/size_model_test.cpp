/*
 * Checks how SizeModel converts millimetres and pixels into each other at a given ppi, and how its
 * numbers pass to and from text. Each test fills the model, runs an operation and compares the
 * stored integers or the texts exactly. DecimalMark lies outside the model and steers both parsing
 * and formatting. After a failure the tests check its kind and message, and often what the model
 * still holds.
 */
#include "core/size_model.h"

#include "decimal_mark_fixture.h"

#include <cstdint>
#include <string>

namespace rasterlot {
namespace {

class SizeModelTest : public DecimalMarkTest {
protected:
    SizeModel model;
};

TEST_F(SizeModelTest, PresetsMatchOnlyBothSidesInOrder) {
    // Each list by its own length, which need not be the other's.
    for (int index = 0; index < static_cast<int>(MmPresets.size()); ++index) {
        SCOPED_TRACE(index);
        // A pair listed twice would fail here: both indices would leave the same sides, and the
        // match can name just one.
        model.ApplyMmPreset(index);
        EXPECT_EQ(model.MatchMmPreset(), index);
    }
    for (int index = 0; index < static_cast<int>(PxPresets.size()); ++index) {
        SCOPED_TRACE(index);
        model.ApplyPxPreset(index);
        EXPECT_EQ(model.MatchPxPreset(), index);
    }
    model.MmKurz = 36;
    model.MmLang = 24;
    EXPECT_EQ(model.MatchMmPreset(), -1);
    model.PxKurz = 640;
    model.PxLang = 480;
    EXPECT_EQ(model.MatchPxPreset(), -1);

    // No mark changes nothing.
    for (int index : {-1, static_cast<int>(MmPresets.size())})
        model.ApplyMmPreset(index);
    for (int index : {-1, static_cast<int>(PxPresets.size())})
        model.ApplyPxPreset(index);
    // Still the sides set before the loops. A failed match also returns -1, so its result can be
    // applied without changing them.
    EXPECT_EQ(model.MmKurz, 36);
    EXPECT_EQ(model.MmLang, 24);
    EXPECT_EQ(model.PxKurz, 640);
    EXPECT_EQ(model.PxLang, 480);
}

TEST_F(SizeModelTest, CmText) {
    struct Row {
        std::int32_t mm;
        const char* text;
    };
    // The number is in tenths of a centimetre, shown to five significant digits: 123456 is 12345.6
    // and becomes 12346.0, while 999999 is 99999.9, rounds to 100000 and switches to 1E5.
    const Row rows[] = {
        {70, "7.0"},     {125, "12.5"},         {-5, "-0.5"},
        {0, "0.0"},      {99999, "9999.9"},     {123456, "12346.0"},
        {999999, "1E5"}, {1234567, "1.2346E5"}, {-2147483647 - 1, "-2.1475E8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mm);
        EXPECT_EQ(CmText(row.mm), row.text);
    }
    DecimalMark = ',';
    EXPECT_EQ(CmText(125), "12,5");
}

TEST_F(SizeModelTest, SetMmFromTextRoundsTenthsToEven) {
    struct Row {
        const char* text;
        std::int32_t mm;
    };
    // Ties go to the even number: 7.25 cm is 72.5 mm and gives 72, 2.55 cm is 25.5 mm and gives
    // 26. The last two texts are CmText's for 123456 and 999999, so a trip through text can change
    // a side.
    const Row rows[] = {
        {"7.25", 72}, {"7.26", 73}, {"2.45", 24},        {"2.55", 26},     {"-2.45", -24},
        {"9", 90},    {".", 0},     {"12346.0", 123460}, {"1E5", 1000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        model.SetMmFromText(Side::Kurz, row.text);
        EXPECT_EQ(model.MmKurz, row.mm);
    }
    DecimalMark = ',';
    model.SetMmFromText(Side::Lang, "7,25");
    EXPECT_EQ(model.MmLang, 72);
}

TEST_F(SizeModelTest, SetFromTextStoresNothingOnFailure) {
    // Five different integers, so that a value stored in the wrong field would show too.
    model = SizeModel{11, 12, 13, 14, 15, 0.0f};
    ExpectFailure([&] { model.SetMmFromText(Side::Kurz, ""); }, FailureKind::Conversion,
                  "'' ist kein gültiger Fließkommawert");
    ExpectFailure([&] { model.SetMmFromText(Side::Lang, "1E999"); }, FailureKind::InvalidOperation,
                  "Fehler bei Fließkommaoperation");
    // 1E4932 still fits the 80-bit extended format but ten times it does not, hence another kind
    // than for 1E999.
    ExpectFailure([&] { model.SetMmFromText(Side::Lang, "1E4932"); }, FailureKind::Overflow,
                  "Überlauf bei Fließkommaoperation");
    ExpectFailure([&] { model.SetPxFromText(Side::Kurz, ""); }, FailureKind::Conversion,
                  "'' ist kein gültiger Integerwert");
    ExpectFailure([&] { model.SetPxFromText(Side::Lang, " 1.0 "); }, FailureKind::Conversion,
                  "' 1.0 ' ist kein gültiger Integerwert");
    ExpectFailure([&] { model.SetDpiFromText("300 "); }, FailureKind::Conversion,
                  "'300 ' ist kein gültiger Integerwert");
    EXPECT_EQ(model.MmKurz, 11);
    EXPECT_EQ(model.MmLang, 12);
    EXPECT_EQ(model.PxKurz, 13);
    EXPECT_EQ(model.PxLang, 14);
    EXPECT_EQ(model.Dpi, 15);

    model.SetPxFromText(Side::Kurz, "$ff");
    model.SetPxFromText(Side::Lang, "-3");
    model.SetDpiFromText("  300");
    EXPECT_EQ(model.PxKurz, 255);
    EXPECT_EQ(model.PxLang, -3);
    EXPECT_EQ(model.Dpi, 300);
}

struct ConversionRow {
    std::int32_t dpi, mmKurz, mmLang, pxKurz, pxLang;
};

// Both directions of each row hold.
TEST_F(SizeModelTest, ScanAndPrint) {
    // Rounded to the nearest pixel: 24 mm at 300 ppi is 24 * 300 / 25.4 = 283.46, so 283.
    const ConversionRow rows[] = {
        {300, 24, 36, 283, 425},
        {300, 70, 100, 827, 1181},
        {300, 41, 54, 484, 638}, // scan of the print below
        {-300, 70, 100, -827, -1181},
    };
    for (const ConversionRow& row : rows) {
        SCOPED_TRACE(row.mmKurz);
        model = SizeModel{row.mmKurz, row.mmLang, 0, 0, row.dpi, 0.0f};
        model.Scan();
        EXPECT_EQ(model.PxKurz, row.pxKurz);
        EXPECT_EQ(model.PxLang, row.pxLang);
    }
    // 480 px at 300 ppi is 480 * 25.4 / 300 = 40.64, stored as 41 mm. Scanning 41 mm gives 484 px,
    // because whole millimetres lose the fraction.
    const ConversionRow printRows[] = {
        {300, 70, 100, 827, 1181},
        {300, 41, 54, 480, 640},
        {-300, -70, -100, 827, 1181},
    };
    for (const ConversionRow& row : printRows) {
        SCOPED_TRACE(row.pxKurz);
        model = SizeModel{0, 0, row.pxKurz, row.pxLang, row.dpi, 0.0f};
        model.Print();
        EXPECT_EQ(model.MmKurz, row.mmKurz);
        EXPECT_EQ(model.MmLang, row.mmLang);
    }
}

TEST_F(SizeModelTest, ScanAtZeroPpiGivesZeroPixels) {
    model = SizeModel{24, 36, 5, 6, 0, 0.0f};
    model.Scan();
    EXPECT_EQ(model.PxKurz, 0);
    EXPECT_EQ(model.PxLang, 0);
}

TEST_F(SizeModelTest, PrintAtZeroPpiFailsBeforeStoring) {
    model = SizeModel{24, 36, 480, 640, 0, 0.0f};
    ExpectFailure([&] { model.Print(); }, FailureKind::DivisionByZero,
                  "Fließkommadivision durch Null");
    // Now 0 / 0 instead of 480 / 0, hence the other kind. PxLang is still 640, so this also shows
    // that the short side is converted first.
    model.PxKurz = 0;
    ExpectFailure([&] { model.Print(); }, FailureKind::InvalidOperation,
                  "Fehler bei Fließkommaoperation");
    EXPECT_EQ(model.MmKurz, 24);
    EXPECT_EQ(model.MmLang, 36);

    // Nothing of the failure lingers: the next conversion starts clean.
    model = SizeModel{0, 0, 827, 1181, 300, 0.0f};
    model.Print();
    EXPECT_EQ(model.MmKurz, 70);
    EXPECT_EQ(model.MmLang, 100);
}

TEST_F(SizeModelTest, LongSideOutOfRangeKeepsTheNewShortSide) {
    // The product of millimetres and ppi is beyond 32 bits yet exact.
    model = SizeModel{10, 2000000000, 5, 6, 2000000000, 0.0f};
    ExpectFailure([&] { model.Scan(); }, FailureKind::InvalidOperation,
                  "Fehler bei Fließkommaoperation");
    // 10 * 2000000000 / 25.4 = 787401574.8 still fits 32 bits; the long side, about 1.6E17, does
    // not. The short side is already stored by then, so a caller cannot expect an unchanged model
    // after this failure.
    EXPECT_EQ(model.PxKurz, 787401575);
    EXPECT_EQ(model.PxLang, 6);
}

TEST_F(SizeModelTest, PrintLongSideOutOfRangeKeepsTheNewShortSide) {
    model = SizeModel{5, 6, 1, 2147483647, 1, 0.0f};
    ExpectFailure([&] { model.Print(); }, FailureKind::InvalidOperation,
                  "Fehler bei Fließkommaoperation");
    EXPECT_EQ(model.MmKurz, 25);
    EXPECT_EQ(model.MmLang, 6);
}

TEST_F(SizeModelTest, PxFigures) {
    struct Row {
        std::int32_t pxLang, pxKurz;
        const char* mioPixel;
        const char* megaByte;
    };
    // 0.3072 has no exact float; the nearest one prints as 0.307200014591217, and the megabytes
    // are three times that float. Computing in double would change these texts.
    const Row rows[] = {
        {640, 480, "0.307200014591217", "0.921600043773651"},
        {800, 600, "0.479999989271164", "1.43999996781349"},
        {1920, 1080, "2.07360005378723", "6.22080016136169"},
        {1181, 827, "0.976687014102936", "2.93006104230881"},
        {1, 1, "9.99999997475243E-7", "2.99999999242573E-6"},
        {0, 1080, "0", "0"},
        {50000, 50000, "2500", "7500"}, // beyond 2^31 pixels, no wrap-around
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mioPixel);
        model.PxLang = row.pxLang;
        model.PxKurz = row.pxKurz;
        const PxFigureTexts texts = model.PxFigures();
        EXPECT_EQ(texts.mioPixel, row.mioPixel);
        EXPECT_EQ(texts.megaByte, row.megaByte);
    }
    // PxFigures also stores its figure; this is the last row's, 50000 * 50000 / 1000000, until the
    // next call replaces it.
    EXPECT_EQ(model.PxMio, 2500.0f);

    DecimalMark = ',';
    model.PxLang = 640;
    model.PxKurz = 480;
    EXPECT_EQ(model.PxFigures().mioPixel, "0,307200014591217");
    EXPECT_EQ(model.PxMio, 0.3072f);
}

} // namespace
} // namespace rasterlot
