/*
 * Converts between image and window pixels, and changes the zoom in steps of two.
 */
#include "standins/host/documents/viewport.h"

#include "platform/kernel/arithmetic.h"

namespace qv::host {

POINT Viewport::toWindow(POINT pixel) const
{
    // At magnification 4, offset 3 gives 3 * 4 + 2 = 14, in the middle of window pixels 12 to 15.
    const auto map = [this](int offset) {
        return dividedDown(offset * magnification + magnification / 2, reduction);
    };
    return makePoint(inset + map(pixel.x - origin.x), inset + map(pixel.y - origin.y));
}

POINT Viewport::toImage(POINT point) const
{
    const auto map = [this](int offset) { return dividedDown(offset * reduction, magnification); };
    return makePoint(origin.x + map(point.x - inset), origin.y + map(point.y - inset));
}

void Viewport::zoom(bool in)
{
    // From reduction 4, zooming in gives 2, then 1, and only then magnification 2, so one factor
    // stays 1.
    int& shrinking = in ? reduction : magnification;
    int& growing = in ? magnification : reduction;
    if (shrinking > 1)
        shrinking /= 2;
    else
        growing = std::min(2 * growing, in ? kLargestMagnification : kLargestReduction);
}

} // namespace qv::host
