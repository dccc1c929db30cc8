/*
 * Does set arithmetic on regions kept as sorted bands of rectangles. The three operators differ
 * only in the predicate they hand to `combined`, which sweeps both regions from top to bottom,
 * cutting the rows wherever either one changes. For each strip `appendBand` sweeps the columns the
 * same way, and `joinBands` then merges a strip that repeats the one above. The sweep relies on
 * its inputs being in band order and leaves its result in that order.
 */
#include "platform/gdi/region.h"

#include "platform/gdi/rect.h"

namespace qv {
namespace {

using Rects = std::span<const RECT>;

/// Drops the bands above row `y` and answers the one that holds it, if any.
Rects bandAt(Rects& rects, int y)
{
    // Dropping is permanent for the caller's span, so `y` may only grow from call to call.
    while (!rects.empty() && rects.front().bottom <= y)
        rects = rects.subspan(1);
    size_t count = 0;
    while (count < rects.size() && rects[count].top <= y)
        ++count;
    return rects.first(count);
}

/// The first row below `y` at which a region changes, given its bands from `y` on.
int nextRowEdge(Rects rects, int y)
{
    // Has to follow `bandAt` for the same `y`: with finished bands gone, the answer lies below `y`
    // and the sweep moves on.
    if (rects.empty())
        return INT16_MAX;
    return rects.front().top > y ? rects.front().top : rects.front().bottom;
}

/// Drops the rectangles left of `x`; answers whether `x` is inside, and lowers `next` to the next edge.
bool coversColumn(Rects& band, int x, int& next)
{
    while (!band.empty() && band.front().right <= x)
        band = band.subspan(1);
    if (band.empty())
        return false;
    const bool inside = band.front().left <= x;
    // Only ever lowered, so after both regions have been asked it holds the nearer edge of the
    // two.
    next = std::min<int>(next, inside ? band.front().right : band.front().left);
    return inside;
}

// The spans are copies, so using them up leaves the caller's bands alone. `keeps` must be false
// for two falses, or the space outside both regions would be filled.
void appendBand(std::vector<RECT>& out, Rects a, Rects b, int top, int bottom, bool (*keeps)(bool, bool))
{
    for (int x = INT16_MIN, next = INT16_MAX; x < INT16_MAX; x = next, next = INT16_MAX) {
        const bool inA = coversColumn(a, x, next);
        const bool inB = coversColumn(b, x, next);
        if (!keeps(inA, inB))
            continue;
        // Pieces that touch become one: 0 to 10 united with 5 to 15 is found as 0-5, 5-10 and
        // 10-15, and stored as 0-15. Comparing `top` keeps a piece from stretching a rectangle of
        // the band above.
        if (!out.empty() && out.back().top == top && out.back().right == x)
            out.back().right = static_cast<int16_t>(next);
        else
            out.push_back(makeRect(x, top, next, bottom));
    }
}

/// Joins the last band, from `lower` on, to the one from `upper` if it merely continues it.
bool joinBands(std::vector<RECT>& rects, size_t upper, size_t lower)
{
    const auto continues = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.right == b.right && a.bottom == b.top;
    };
    const std::span<RECT> above = std::span(rects).subspan(upper, lower - upper);
    // Bands with different numbers of rectangles never match, and the test of bottom against top
    // keeps bands apart when empty rows lie between them.
    if (!std::ranges::equal(above, std::span(rects).subspan(lower), continues))
        return false;
    for (RECT& rect : above)
        rect.bottom = rects.back().bottom;
    rects.resize(lower);
    return true;
}

} // namespace

Region::Region(const RECT& rect)
{
    if (!IsRectEmpty(rect))
        rects_.push_back(rect);
}

RECT Region::bounds() const
{
    RECT all;
    // An empty rectangle adds nothing to `enclosing`, so the starting value does not pull the
    // origin into the bounds.
    for (const RECT& rect : rects_)
        all = enclosing(all, rect);
    return all;
}

bool Region::contains(POINT point) const
{
    return std::ranges::any_of(rects_, [&](const RECT& rect) { return PtInRect(rect, point); });
}

bool Region::intersects(const RECT& other) const
{
    return std::ranges::any_of(rects_,
                               [&](const RECT& rect) { return !IsRectEmpty(intersection(rect, other)); });
}

Region Region::translated(int dx, int dy) const
{
    Region moved;
    for (const RECT& rect : rects_) {
        // Coordinates saturate, so a rectangle moved beyond the range collapses: 32000 to 32100
        // moved by 1000 has both edges at 32767 and is dropped.
        if (const RECT there = qv::translated(rect, dx, dy); !IsRectEmpty(there))
            moved.rects_.push_back(there);
    }
    return moved;
}

Region Region::operator|(const Region& other) const
{
    return combined(other, [](bool a, bool b) { return a || b; });
}

Region Region::operator&(const Region& other) const
{
    return combined(other, [](bool a, bool b) { return a && b; });
}

Region Region::operator-(const Region& other) const
{
    return combined(other, [](bool a, bool b) { return a && !b; });
}

Region Region::combined(const Region& other, bool (*keeps)(bool, bool)) const
{
    Region result;
    Rects a = rects_;
    Rects b = other.rects_;
    size_t previousBand = 0;
    for (int y = INT16_MIN; y < INT16_MAX;) {
        const Rects bandA = bandAt(a, y);
        const Rects bandB = bandAt(b, y);
        const int bottom = std::min(nextRowEdge(a, y), nextRowEdge(b, y));
        const size_t band = result.rects_.size();
        appendBand(result.rects_, bandA, bandB, y, bottom, keeps);
        // For the first band both indexes are 0, so there is nothing above to join and it becomes
        // the previous band. After a join `previousBand` stays, since the grown band is still the
        // last one.
        if (result.rects_.size() > band && !joinBands(result.rects_, previousBand, band))
            previousBand = band;
        y = bottom;
    }
    return result;
}

} // namespace qv
