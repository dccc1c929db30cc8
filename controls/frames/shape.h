// The geometry of a frame, in window coordinates.
#pragma once

#include "common/utility.h"

#include <array>

namespace qv::frames {

/// The nine points, row by row.
enum Part {
    kNoPart = -1,
    kTopLeft,
    kTop,
    kTopRight,
    kLeft,
    kCentre,
    kRight,
    kBottomLeft,
    kBottom,
    kBottomRight
};

inline constexpr Part kParts[] = {kTopLeft, kTop,        kTopRight, kLeft,       kCentre,
                                  kRight,   kBottomLeft, kBottom,   kBottomRight};
/// Once round the frame.
inline constexpr Part kCorners[] = {kTopLeft, kBottomLeft, kBottomRight, kTopRight};

/// -1 on the left, 0 in the middle, 1 on the right.
constexpr int columnOf(Part part)
{
    return part % 3 - 1;
}

/// -1 at the top, 0 in the middle, 1 at the bottom.
constexpr int rowOf(Part part)
{
    return part / 3 - 1;
}

constexpr Part partAt(int column, int row)
{
    return static_cast<Part>(kCentre + 3 * row + column);
}

constexpr Part oppositeOf(Part part)
{
    return static_cast<Part>(kBottomRight - part);
}

constexpr bool isCorner(Part part)
{
    return columnOf(part) != 0 && rowOf(part) != 0;
}

struct Point {
    double x = 0;
    double y = 0;
};

/// The pixel of a point; the nearest one that has coordinates for a point that lies far off.
POINT pixelOf(Point point);
/// Clockwise from the x axis; a vertical direction, or none, is a quarter turn.
double directionOf(Point from, Point to);
/// Where a part of an upright frame lies.
Point pointOn(const LongRect& bounds, Part part);

struct Shape {
    LongRect bounds;
    std::array<Point, std::size(kParts)> points;

    /// Becomes the upright rectangle.
    void setUpright(const LongRect& rect);
    /// Derives the bounds and the other points from the corners.
    void followCorners();
    void moveBy(int dx, int dy);
    void rotate(Point pivot, double angle);
    bool isConvex() const;
};

} // namespace qv::frames
