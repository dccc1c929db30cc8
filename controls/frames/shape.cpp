/*
 * Keeps the two descriptions of a frame in step: nine points with fractions and a bounding
 * rectangle in whole pixels. setUpright derives the points from the rectangle, and followCorners
 * derives the rectangle and the five other points from the corners. Code that changes corners has
 * to call followCorners afterwards, as rotate does.
 */
#include "controls/frames/shape.h"

#include "common/pixel.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace qv::frames {
namespace {

Point midpoint(Point a, Point b)
{
    return {std::midpoint(a.x, b.x), std::midpoint(a.y, b.y)};
}

} // namespace

POINT pixelOf(Point point)
{
    return makePoint(truncateToInt(point.x), truncateToInt(point.y));
}

double directionOf(Point from, Point to)
{
    // For two equal points atan2 would give 0; this branch makes it a quarter turn.
    if (to.x == from.x)
        return to.y >= from.y ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    return std::atan2(to.y - from.y, to.x - from.x);
}

Point pointOn(const LongRect& bounds, Part part)
{
    const auto between = [](double low, double high, int side) {
        // Sides -1, 0 and 1 give none, half and all of the way. The middle of 100 and 199 stays
        // 149.5.
        return low + (high - low) * (side + 1) / 2;
    };
    return {between(bounds.left, bounds.right, columnOf(part)),
            between(bounds.top, bounds.bottom, rowOf(part))};
}

void Shape::setUpright(const LongRect& rect)
{
    bounds = rect;
    for (const Part part : kParts)
        points[part] = pointOn(bounds, part);
}

void Shape::followCorners()
{
    // Starts inside out, so that the first corner replaces all four sides.
    bounds = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const Part corner : kCorners) {
        const int32_t x = truncateToInt(points[corner].x);
        const int32_t y = truncateToInt(points[corner].y);
        bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x),
                  std::max(bounds.bottom, y)};
    }
    points[kTop] = midpoint(points[kTopLeft], points[kTopRight]);
    points[kLeft] = midpoint(points[kTopLeft], points[kBottomLeft]);
    points[kCentre] = midpoint(points[kTopLeft], points[kBottomRight]);
    points[kRight] = midpoint(points[kTopRight], points[kBottomRight]);
    points[kBottom] = midpoint(points[kBottomLeft], points[kBottomRight]);
}

void Shape::moveBy(int dx, int dy)
{
    UTLOFFSETLRECT(&bounds, dx, dy);
    for (Point& point : points)
        point = {point.x + dx, point.y + dy};
}

void Shape::rotate(Point pivot, double angle)
{
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    for (const Part corner : kCorners) {
        // Both offsets are taken before the corner is overwritten, as each new coordinate needs
        // both.
        const double x = points[corner].x - pivot.x;
        const double y = points[corner].y - pivot.y;
        points[corner] = {pivot.x + x * cosine - y * sine, pivot.y + x * sine + y * cosine};
    }
    followCorners();
}

bool Shape::isConvex() const
{
    constexpr int kCount = std::size(kCorners);
    int turns = 0;
    for (int first = 0; first < kCount; ++first) {
        const Point a = points[kCorners[first]];
        const Point b = points[kCorners[(first + 1) % kCount]];
        const Point c = points[kCorners[(first + 2) % kCount]];
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Each corner adds the sign of its turn, and a straight one adds 0. Only four turns the
        // same way reach 4 or -4; a crossed outline has two each way and gives 0. This relies on
        // kCorners going once round.
        turns += (cross > 0) - (cross < 0);
    }
    return std::abs(turns) == kCount;
}

} // namespace qv::frames
