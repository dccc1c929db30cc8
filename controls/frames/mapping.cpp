/*
 * Converts between image and window pixels by the zoom numerator / denominator, the clip's corner
 * and the image origin. Going to the window aims at the middle of a magnified pixel, and coming
 * back drops the fraction, so a whole image pixel survives the round trip.
 */
#include "controls/frames/mapping.h"

#include "common/pixel.h"
#include "platform/kernel/arithmetic.h"

#include <cmath>

namespace qv::frames {

Point Mapping::toWindow(Point inImage) const
{
    // At 4:1, offset 3 gives (12 + 2) / 1 = 14, inside the pixel's 12 to 15; back, 14 / 4 = 3.5 is
    // cut to 3.
    const int halfPixel = numerator / 2;
    const auto map = [&](double offset) { return (offset * numerator + halfPixel) / denominator; };
    return {map(inImage.x - origin.x) + clip.left, map(inImage.y - origin.y) + clip.top};
}

LongRect Mapping::toWindow(const RECT& inImage) const
{
    const auto map = [&](int64_t offset, int start) {
        // Computed in 64 bits, as the product can exceed 32, and then clamped.
        const int64_t position = (offset * numerator + numerator / 2) / denominator + start;
        return static_cast<int32_t>(std::clamp<int64_t>(position, INT32_MIN, INT32_MAX));
    };
    return {map(inImage.left - origin.x, clip.left), map(inImage.top - origin.y, clip.top),
            map(inImage.right - origin.x, clip.left), map(inImage.bottom - origin.y, clip.top)};
}

Point Mapping::toImage(Point inWindow) const
{
    const auto map = [&](double offset, int start) -> double {
        // A third of a window pixel must not come back as just short of one image pixel.
        constexpr double kRoundingError = 1e-6;
        const double position = offset / numerator * denominator + start;
        return truncateToInt(position + std::copysign(kRoundingError, position));
    };
    return {map(inWindow.x - clip.left, origin.x), map(inWindow.y - clip.top, origin.y)};
}

RECT Mapping::toImage(const LongRect& inWindow) const
{
    // Rounded toward zero, an edge that is scrolled out of sight would creep inward with every drag.
    const auto map = [&](int64_t offset) { return dividedDown(offset * denominator, numerator); };
    const auto x = [&](int64_t position) { return map(position - clip.left) + origin.x; };
    const auto y = [&](int64_t position) { return map(position - clip.top) + origin.y; };
    return makeRect(x(inWindow.left), y(inWindow.top), x(inWindow.right), y(inWindow.bottom));
}

POINT Mapping::snapped(POINT pointer) const
{
    const auto snap = [&](int64_t position) {
        // The inner division must drop its remainder: at 4:1, 13 becomes 3, then 4 * 3 + 2 = 14.
        return (numerator * (position * denominator / numerator) + numerator / 2) / denominator;
    };
    return numerator > denominator ? makePoint(snap(pointer.x), snap(pointer.y)) : pointer;
}

} // namespace qv::frames
