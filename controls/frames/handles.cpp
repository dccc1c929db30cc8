/*
 * Decides which part of a frame lies under the pointer and which cursor belongs to it. One table,
 * by type and part, answers both whether a part is a handle and how its cursor looks.
 * `partUnder()` tests `FRT_RESIZE` and `FRT_ASPECT` along their whole border and the other types
 * at single points, then falls back on the inside as the centre.
 */
#include "controls/frames/frame_types.h"
#include "platform/gdi/cursor.h"

#include <cmath>

namespace qv::frames {
namespace {

constexpr int kNone = IDC_ARROW;
// Not a system cursor: `cursorOver()` replaces it with the module's own.
constexpr int kMove = 0;
constexpr int kFall = IDC_SIZENWSE;
constexpr int kRise = IDC_SIZENESW;
constexpr int kUpDn = IDC_SIZENS;
constexpr int kSide = IDC_SIZEWE;

/// By type and part.
constexpr int kCursors[FRT_POW2 + 1][std::size(kParts)] = {
    {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, // FRT_NONE
    {kNone, kNone, kNone, kNone, kMove, kNone, kNone, kNone, kNone}, // FRT_MOVE
    {kFall, kUpDn, kRise, kSide, kMove, kSide, kRise, kUpDn, kFall}, // FRT_RESIZE
    {kFall, kNone, kRise, kNone, kMove, kNone, kRise, kNone, kFall}, // FRT_ASPECT
    {kFall, kUpDn, kRise, kSide, kMove, kSide, kRise, kUpDn, kFall}, // FRT_ROTATE
    {kNone, kSide, kNone, kUpDn, kMove, kUpDn, kNone, kSide, kNone}, // FRT_SKEW
    {kFall, kNone, kRise, kNone, kMove, kNone, kRise, kNone, kFall}, // FRT_QUAD
    {kSide, kNone, kSide, kNone, kMove, kNone, kSide, kNone, kSide}, // FRT_KEYSTONEH
    {kUpDn, kNone, kUpDn, kNone, kMove, kNone, kUpDn, kNone, kUpDn}, // FRT_KEYSTONEV
    {kFall, kUpDn, kRise, kSide, kMove, kSide, kRise, kUpDn, kFall}, // FRT_CENTRED
    {kFall, kNone, kRise, kNone, kMove, kNone, kRise, kNone, kFall}, // FRT_POW2
};

bool contains(LongRect bounds, int margin, POINT pointer)
{
    UTLINFLATELRECT(&bounds, margin, margin);
    return UTLPTINLRECT(&bounds, pointer);
}

bool isNear(double position, int pointer)
{
    // The fraction is dropped first: a position of 10.9 counts as 10 and accepts pointers from 7
    // to 13.
    return std::abs(std::trunc(position) - pointer) <= kHandleReach;
}

/// For the types whose edges can be grabbed along their whole length.
Part partOfBorder(const LongRect& bounds, POINT pointer)
{
    constexpr int kBorderWidth = 5;
    if (!contains(bounds, kHandleReach, pointer))
        return kNoPart;
    if (contains(bounds, -kBorderWidth, pointer))
        return kCentre;
    // Corners come first because an edge matches along its whole length: at (2, 1) on a box from 0
    // to 100, the top edge would match too. A column or row of 0 leaves that direction untested.
    for (const Part part : {kTopLeft, kBottomLeft, kBottomRight, kTopRight, kTop, kBottom, kLeft, kRight}) {
        const Point point = pointOn(bounds, part);
        if ((columnOf(part) == 0 || isNear(point.x, pointer.x)) &&
            (rowOf(part) == 0 || isNear(point.y, pointer.y)))
            return part;
    }
    // Reached in the gap between border and inside: at (50, 4) on that box the pointer is 4 from
    // the top, too far for the edge and too near for the centre.
    return kNoPart;
}

} // namespace

bool isUpright(int16_t type)
{
    return (type >= FRT_MOVE && type <= FRT_ASPECT) || type == FRT_CENTRED || type == FRT_POW2;
}

bool isHandle(int16_t type, Part part)
{
    return kCursors[type][part] != kNone;
}

HCURSOR cursorOver(int16_t type, Part part)
{
    // `part` must be a real part, as `kNoPart` has no column in the table.
    const int cursor = kCursors[type][part];
    return cursor == kMove ? LoadCursor(thisModule(), "MoveCursor") : LoadCursor({}, cursor);
}

Part partUnder(int16_t type, const Shape& shape, POINT pointer)
{
    if (type == FRT_NONE)
        return kNoPart;
    if (type == FRT_RESIZE || type == FRT_ASPECT)
        return partOfBorder(shape.bounds, pointer);
    for (const Part part : kParts) {
        const Point point = shape.points[part];
        // The centre's entry is not `kNone`, so it would pass as a handle; it is left to the box
        // test below.
        if (part != kCentre && isHandle(type, part) && isNear(point.x, pointer.x) &&
            isNear(point.y, pointer.y))
            return part;
    }
    // `FRT_MOVE` has no handles, so its whole box counts as the centre.
    return contains(shape.bounds, type == FRT_MOVE ? 0 : -kHandleReach, pointer) ? kCentre : kNoPart;
}

} // namespace qv::frames
