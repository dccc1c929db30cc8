// What one test strip shows: its kind, its grid and the range of values that its tiles step through.
#pragma once

#include "common/pixel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv::tilegrid {

enum class StripKind : int16_t {
    Gamma = 0,
    Brightness = 1,
    Contrast = 2,
    GammaBrightness = 3,
    GammaContrast = 4,
    BrightnessContrast = 5,
    Halftone = 6,
};

inline constexpr int16_t kRed = 1, kGreen = 2, kBlue = 4;

/// How a halftone strip varies: one type in all its screens, or every type in one screen each.
inline constexpr int16_t kOneTypeAllScreens = 100, kAllTypesOneScreen = 101;
/// A halftone strip's output, in place of the channel bits.
inline constexpr int16_t kColourHalftone = 115, kBilevelHalftone = 116;

struct StripParams {
    StripKind kind = StripKind::Gamma;
    int16_t channels = 0; ///< bits of the colour channels that take the varied values
    int16_t columns = 1;
    int16_t rows = 1;
    int16_t resize = 100;           ///< tile size in percent of the source
    PixelType pixelType = IMT_GRAY; ///< of the source
    uint32_t gammaFrom = 10000;     ///< gamma times 10,000
    uint32_t gammaTo = 10000;
    int16_t brightFrom = 50;
    int16_t brightTo = 50;
    int16_t contrastFrom = 50;
    int16_t contrastTo = 50;
    int16_t varyMode = kOneTypeAllScreens;
    int16_t outputDpi = 300;
    int16_t halftoneType = 0;
    std::vector<int16_t> screens;          ///< one for each halftone type
    std::vector<std::string> typeNames;    ///< in the order of the halftone styles
    std::vector<std::string> screenLabels; ///< the label of each tile
    std::string title;
    std::string boxTitle = "Quintavo";
};

/// The halftone strip's tiles; those beyond the types stay white.
constexpr int tileCount(const StripParams& p)
{
    return p.columns * p.rows;
}

/// The title of a kind's strips.
std::string titleOf(StripKind kind);

} // namespace qv::tilegrid
