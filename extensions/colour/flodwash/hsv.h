// The intensity of colours, beside their hue, saturation and value in bytes.
#pragma once

#include "common/byte_hsv.h"

namespace qv::flodwash {

/// The mean of the three components.
constexpr int intensityOf(Rgb pixel)
{
    return (pixel.red + pixel.green + pixel.blue) / 3;
}

/// The pixel scaled to another intensity; a black one becomes that gray.
Rgb withIntensity(Rgb pixel, int intensity);

} // namespace qv::flodwash
