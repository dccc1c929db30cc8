// Hue, saturation and value in bytes, with the hue on a circle of 252 steps: six sectors of 42.
#pragma once

#include "common/pixel.h"

namespace qv::flodwash {

/// The hue of a pixel without saturation.
inline constexpr int kNoHue = 255;
inline constexpr int kHueCircle = 252;

struct Hsv {
    int hue;
    int saturation;
    int value;

    constexpr bool operator==(const Hsv&) const = default;
};

Hsv hsvOf(Rgb pixel);
Rgb rgbOf(Hsv colour);

/// The mean of the three components.
constexpr int intensityOf(Rgb pixel)
{
    return (pixel.red + pixel.green + pixel.blue) / 3;
}

/// The pixel scaled to another intensity; a black one becomes that gray.
Rgb withIntensity(Rgb pixel, int intensity);

} // namespace qv::flodwash
