/*
 * Edits the point list of an image in place. The constructor takes the array and its length from
 * the image's properties, and append, shortenTo and simplify pass a new length through setCount,
 * which writes it back. An Outline keeps its own copy of the length, so one made before another
 * object's change still has the old one.
 */
#include "extensions/processing/arz/outline.h"

#include "common/host.h"
#include "common/properties.h"

#include <vector>

namespace qv::arz {
namespace {

// Compares whole steps, not directions: x = 30, 40, 50 makes 40 redundant, but in 30, 40, 60 it
// stays.
bool goesStraightOn(POINT before, POINT point, POINT after)
{
    return point.x - before.x == after.x - point.x && point.y - before.y == after.y - point.y;
}

// Needs a ring that is not empty. Neighbours are looked up in the untouched ring, so a long run of
// equal steps collapses to its ends. The first point is kept even inside such a run.
std::vector<POINT> cornersOf(std::span<const POINT> ring)
{
    std::vector<POINT> corners{ring.front()};
    for (size_t i = 1; i < ring.size(); ++i) {
        if (!goesStraightOn(ring[i - 1], ring[i], ring[(i + 1) % ring.size()]))
            corners.push_back(ring[i]);
    }
    return corners;
}

} // namespace

Outline::Outline(ImageId image)
    : image_(image),
      array_(image_.property<POINT*>(PROP_ARZPOINTS).value_or(nullptr)),
      count_(std::min<size_t>(image_.property<uint16_t>(PROP_ARZPOINTCOUNT).value_or(0),
                              array_ ? kMaxOutlinePoints : 0))
{
}

RECT Outline::bounds() const
{
    if (empty())
        return {};
    const auto [left, right] = std::ranges::minmax(points(), {}, &POINT::x);
    const auto [top, bottom] = std::ranges::minmax(points(), {}, &POINT::y);
    return {left.x, top.y, right.x, bottom.y};
}

bool Outline::append(POINT point)
{
    if (!array_ || count_ == kMaxOutlinePoints)
        return false;
    array_[count_] = point;
    setCount(count_ + 1);
    return true;
}

void Outline::shortenTo(size_t count)
{
    setCount(std::min(count, count_));
}

void Outline::shift(int dx, int dy) const
{
    for (POINT& point : points())
        point = makePoint(point.x + dx, point.y + dy);
}

void Outline::simplify()
{
    // A last point that repeats the first would add nothing, as the ring closes by itself.
    if (count_ > 1 && last() == points().front())
        shortenTo(count_ - 1);
    shortenTo(std::unique(array_, array_ + count_) - array_);
    if (count_ < 3)
        return;
    const std::vector<POINT> corners = cornersOf(points());
    std::ranges::copy(corners, array_);
    shortenTo(corners.size());
}

void Outline::setCount(size_t count)
{
    count_ = count;
    image_.setProperty(PROP_ARZPOINTCOUNT, static_cast<uint16_t>(count));
}

} // namespace qv::arz
