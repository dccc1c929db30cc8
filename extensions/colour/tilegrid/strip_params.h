// What one test strip shows: its kind, its grid and the range of values that its tiles step through.
#pragma once

#include "common/pixel.h"

#include <cstdint>
#include <string>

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

struct StripParams {
    StripKind kind = StripKind::Gamma;
    int16_t channels = 0; ///< bits of the colour channels that take the varied values
    int16_t columns = 1;
    int16_t rows = 1;
    int16_t resize = 100;       ///< tile size in percent of the source
    uint32_t gammaFrom = 10000; ///< gamma times 10,000
    uint32_t gammaTo = 10000;
    int16_t brightFrom = 50;
    int16_t brightTo = 50;
    int16_t contrastFrom = 50;
    int16_t contrastTo = 50;
    std::string title;
    std::string boxTitle = "Quintavo";
};

/// The title of a kind's strips.
std::string titleOf(StripKind kind);

} // namespace qv::tilegrid
