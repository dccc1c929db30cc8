/*
 * Converts, moves and tests rectangles with 32-bit edges, which saturate at the limits instead of
 * wrapping round.
 */
#include "common/utility.h"

namespace {

void moveEdge(int32_t& edge, int64_t distance)
{
    // The sum is formed in 64 bits, where it can't overflow, and then clamped.
    edge = static_cast<int32_t>(std::clamp<int64_t>(edge + distance, INT32_MIN, INT32_MAX));
}

} // namespace

void UTLRECTTOLONG(LongRect* dst, const RECT* src)
{
    *dst = {src->left, src->top, src->right, src->bottom};
}

void UTLRECTFROMLONG(RECT* dst, const LongRect* src)
{
    *dst = qv::makeRect(src->left, src->top, src->right, src->bottom);
}

void UTLOFFSETLRECT(LongRect* rect, int32_t dx, int32_t dy)
{
    moveEdge(rect->left, dx);
    moveEdge(rect->top, dy);
    moveEdge(rect->right, dx);
    moveEdge(rect->bottom, dy);
}

void UTLINFLATELRECT(LongRect* rect, int32_t dx, int32_t dy)
{
    // Widened before negation, since -INT32_MIN does not fit in 32 bits.
    moveEdge(rect->left, -int64_t{dx});
    moveEdge(rect->top, -int64_t{dy});
    moveEdge(rect->right, dx);
    moveEdge(rect->bottom, dy);
}

int16_t UTLPTINLRECT(const LongRect* rect, POINT point)
{
    // All four edges count as inside, the right and bottom ones too.
    return point.x >= rect->left && point.x <= rect->right && point.y >= rect->top && point.y <= rect->bottom;
}
