/*
 * Turns one pointer position of a drag into the frame's next geometry. dragHandle drops parts that
 * are no handle of the type and passes the others to the rule of that type. Rules that keep the
 * frame upright work on a copy of the bounds and end in resizeTo, which may refuse the step. The
 * other rules move corner points and have the bounds and remaining points derived from them. A
 * refused step leaves the shape as the last accepted one, from which the next position goes on.
 */
#include "common/pixel.h"
#include "controls/frames/frame_types.h"

#include <bit>
#include <cmath>
#include <numeric>

namespace qv::frames {
namespace {

constexpr int kLeastSide = 9;

double lengthOf(double first, double last)
{
    return last - first + 1;
}

/// Puts the edges on which the part lies through the target.
void placeEdges(LongRect& bounds, Part part, Point target)
{
    if (columnOf(part) != 0)
        (columnOf(part) < 0 ? bounds.left : bounds.right) = truncateToInt(target.x);
    if (rowOf(part) != 0)
        (rowOf(part) < 0 ? bounds.top : bounds.bottom) = truncateToInt(target.y);
}

void resizeTo(Shape& shape, const LongRect& bounds)
{
    // Edges count as part of the frame, so 191 to 199 is 9 long and passes, while 192 to 199 is
    // refused. Crossed edges give a length below 9 and are refused too.
    if (std::min(lengthOf(bounds.left, bounds.right), lengthOf(bounds.top, bounds.bottom)) >= kLeastSide)
        shape.setUpright(bounds);
}

void resize(Shape& shape, Part part, Point target)
{
    LongRect bounds = shape.bounds;
    placeEdges(bounds, part, target);
    resizeTo(shape, bounds);
}

/// The ratio is that of the press: taken from the last step, it would drift with every rounding.
void resizeInRatio(Shape& shape, Part corner, Point pointer, const LongRect& atPress)
{
    const double width = std::max(lengthOf(atPress.left, atPress.right), 1.0);
    const double height = std::max(lengthOf(atPress.top, atPress.bottom), 1.0);
    // 1 on the diagonal from top left to bottom right, where x and y grow together, and -1 on the
    // other.
    const int slope = columnOf(corner) * rowOf(corner);
    const Point anchor = pointOn(atPress, slope > 0 ? kTopLeft : oppositeOf(corner));
    const Point grabbed = pointOn(shape.bounds, corner);
    // The axis with the longer way from the corner leads. With 100 by 50 at the press and the top
    // left dragged from (100, 60) to (60, 58), y becomes 60 + trunc(-40 * 50 / 100) = 40.
    if (std::abs(pointer.x - grabbed.x) > std::abs(pointer.y - grabbed.y))
        pointer.y = anchor.y + slope * std::trunc((pointer.x - anchor.x) * height / width);
    else
        pointer.x = anchor.x + slope * std::trunc((pointer.y - anchor.y) * width / height);
    resize(shape, corner, pointer);
}

void resizeAboutCentre(Shape& shape, Part part, Point pointer)
{
    LongRect bounds = shape.bounds;
    const Point centre = pointOn(bounds, kCentre);
    // The distance counts, not the side: a right edge dragged to the left of the centre still
    // grows the frame.
    const double dx = columnOf(part) * std::abs(pointer.x - centre.x);
    const double dy = rowOf(part) * std::abs(pointer.y - centre.y);
    placeEdges(bounds, part, {centre.x + dx, centre.y + dy});
    placeEdges(bounds, oppositeOf(part), {centre.x - dx, centre.y - dy});
    resizeTo(shape, bounds);
}

void resizeToPowersOfTwo(Shape& shape, Part corner, Point pointer)
{
    // Lowers the length to a power of two, counted from the fixed corner: from 0 to 40 is 41
    // pixels, lowered to 32, so the edge lands on 31. A pointer beyond the fixed corner gives
    // length 1, which resizeTo refuses.
    const auto lowered = [](double fixed, double position, int side) {
        const int32_t length = truncateToInt(side * (position - fixed) + 1);
        return fixed + side * (std::bit_floor<uint32_t>(std::max(length, 1)) - 1.0);
    };
    const Point fixed = pointOn(shape.bounds, oppositeOf(corner));
    resize(shape, corner,
           {lowered(fixed.x, pointer.x, columnOf(corner)), lowered(fixed.y, pointer.y, rowOf(corner))});
}

void rotate(Shape& shape, Part part, Point pointer)
{
    const Point pivot = shape.points[oppositeOf(part)];
    // Only the change of direction counts, so the pointer's distance from the pivot has no effect.
    shape.rotate(pivot, directionOf(pivot, pointer) - directionOf(pivot, shape.points[part]));
}

void skew(Shape& shape, Part middle, Point pointer)
{
    const Point grabbed = shape.points[middle];
    for (const int end : {-1, 1}) {
        if (rowOf(middle) != 0)
            shape.points[partAt(end, rowOf(middle))].x += pointer.x - grabbed.x;
        else
            shape.points[partAt(columnOf(middle), end)].y += pointer.y - grabbed.y;
    }
    // Puts the grabbed middle level with the pointer, so the next step adds only the new movement.
    shape.followCorners();
}

void moveCorner(Shape& shape, Part corner, Point pointer)
{
    Shape moved = shape;
    moved.points[corner] = pointer;
    moved.followCorners();
    // A dented or crossed outline is dropped with the copy.
    if (moved.isConvex())
        shape = moved;
}

/// Moves both ends of an edge outward; ends that would cross meet.
void stretchEdge(double& low, double& high, double growth)
{
    low -= growth;
    high += growth;
    if (low > high)
        low = high = std::midpoint(low, high);
}

void keystone(Shape& shape, Part corner, Point pointer, bool horizontal)
{
    auto& points = shape.points;
    const int column = columnOf(corner);
    const int row = rowOf(corner);
    if (horizontal)
        stretchEdge(points[partAt(-1, row)].x, points[partAt(1, row)].x,
                    column * (pointer.x - points[corner].x));
    else
        stretchEdge(points[partAt(column, -1)].y, points[partAt(column, 1)].y,
                    row * (pointer.y - points[corner].y));
    shape.followCorners();
}

} // namespace

void dragHandle(int16_t type, Shape& shape, Part part, POINT pointer, const LongRect& atPress)
{
    if (!isHandle(type, part))
        return;
    const Point target{double(pointer.x), double(pointer.y)};
    switch (type) {
    case FRT_RESIZE:
        return resize(shape, part, target);
    case FRT_ASPECT:
        return resizeInRatio(shape, part, target, atPress);
    case FRT_ROTATE:
        return rotate(shape, part, target);
    case FRT_SKEW:
        return skew(shape, part, target);
    case FRT_QUAD:
        return moveCorner(shape, part, target);
    case FRT_KEYSTONEH:
    case FRT_KEYSTONEV:
        return keystone(shape, part, target, type == FRT_KEYSTONEH);
    case FRT_CENTRED:
        return resizeAboutCentre(shape, part, target);
    default:
        return resizeToPowersOfTwo(shape, part, target);
    }
}

} // namespace qv::frames
