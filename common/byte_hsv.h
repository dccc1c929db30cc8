// Hue, saturation and value in bytes, with the hue on a circle of 252 steps: six sectors of 42.
#pragma once

#include "common/pixel.h"

namespace qv {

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
/// A hue above the circle, or no saturation, gives the gray of the value.
Rgb rgbOf(Hsv colour);

} // namespace qv
