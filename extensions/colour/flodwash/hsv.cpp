/*
 * Scales the components by the ratio of the wanted intensity to the pixel's own.
 */
#include "extensions/colour/flodwash/hsv.h"

#include <algorithm>

namespace qv::flodwash {

Rgb withIntensity(Rgb pixel, int intensity)
{
    const int own = intensityOf(pixel);
    // Dividing by this zero would fail, and (1, 1, 0) counts as black here too.
    if (own == 0)
        return qv::rgbOf(static_cast<uint8_t>(intensity));
    const auto scaled = [&](uint8_t component) {
        return static_cast<uint8_t>(std::min(255, intensity * component / own));
    };
    return {scaled(pixel.red), scaled(pixel.green), scaled(pixel.blue)};
}

} // namespace qv::flodwash
