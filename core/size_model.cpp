#include "core/size_model.h"

#include "core/failure.h"

#include <cmath>

namespace rasterlot {
inline namespace RASTERLOT_EXTENDED_NAMESPACE {

namespace {

// The nearest Extended values, each from one correctly rounded division of
// integers, so that no long double of the platform takes part.
const Extended kTenth = Extended{1} / 10;
const Extended kMmPerInch = Extended{254} / 10;
// 1 / 25.4L rounds to the same value as 1/25.4 itself.
const Extended kInchPerMm = Extended{1} / kMmPerInch;
const Extended kMillionth = Extended{1} / 1000000;

template <std::size_t N>
int MatchPreset(const std::array<Preset, N>& presets, std::int32_t kurz, std::int32_t lang) {
    for (std::size_t i = 0; i < N; ++i) {
        if (presets[i].kurz == kurz && presets[i].lang == lang) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::int32_t ScanSide(std::int32_t mm, std::int32_t dpi) {
    const std::int64_t product = std::int64_t{mm} * dpi; // exact, |product| <= 2^62
    return RoundToInt(static_cast<Extended>(product) * kInchPerMm);
}

// Fails like the division it stands for: x / 0 by division by zero, 0 / 0 as an
// invalid operation; checked before dividing, so no trap and no sticky flag.
std::int32_t PrintSide(std::int32_t px, std::int32_t dpi) {
    if (dpi == 0) {
        throw px != 0 ? Failure::divisionByZero() : Failure::invalidOperation();
    }
    const Extended quotient = static_cast<Extended>(px) / static_cast<Extended>(dpi);
    return RoundToInt(quotient * kMmPerInch);
}

} // namespace

std::string CmText(std::int32_t mm) {
    return FormatFixed(mm * kTenth, 5, 1);
}

int SizeModel::MatchMmPreset() const {
    return MatchPreset(MmPresets, MmKurz, MmLang);
}

int SizeModel::MatchPxPreset() const {
    return MatchPreset(PxPresets, PxKurz, PxLang);
}

void SizeModel::ApplyMmPreset(int index) {
    if (index < 0 || index >= static_cast<int>(MmPresets.size())) {
        return;
    }
    MmKurz = MmPresets[index].kurz;
    MmLang = MmPresets[index].lang;
}

void SizeModel::ApplyPxPreset(int index) {
    if (index < 0 || index >= static_cast<int>(PxPresets.size())) {
        return;
    }
    PxKurz = PxPresets[index].kurz;
    PxLang = PxPresets[index].lang;
}

void SizeModel::SetMmFromText(Side side, std::string_view text) {
    const Extended tenfold = ParseFloat(text) * 10;
    if (isinf(tenfold)) {
        throw Failure::overflow();
    }
    (side == Side::Kurz ? MmKurz : MmLang) = RoundToInt(tenfold);
}

void SizeModel::SetPxFromText(Side side, std::string_view text) {
    (side == Side::Kurz ? PxKurz : PxLang) = ParseInt(text);
}

void SizeModel::SetDpiFromText(std::string_view text) {
    Dpi = ParseInt(text);
}

void SizeModel::Scan() {
    PxKurz = ScanSide(MmKurz, Dpi);
    PxLang = ScanSide(MmLang, Dpi);
}

void SizeModel::Print() {
    MmKurz = PrintSide(PxKurz, Dpi);
    MmLang = PrintSide(PxLang, Dpi);
}

PxFigureTexts SizeModel::PxFigures() {
    const std::int64_t pixels = std::int64_t{PxKurz} * PxLang; // exact, no wrap-around
    PxMio = static_cast<float>(static_cast<Extended>(pixels) * kMillionth);
    const Extended mio = PxMio;
    return {FormatGeneral(mio), FormatGeneral(mio * 3)};
}

} // namespace RASTERLOT_EXTENDED_NAMESPACE
} // namespace rasterlot
