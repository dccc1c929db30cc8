/*
 * Holds the state of the single pointer: where it is, where it may go, its shape and whether it
 * shows. Changes of shape and visibility reach the console through `showShape`, and new positions
 * go through `feedPointer`.
 */
#include "platform/user/internal/events.h"

using namespace qv;
using namespace qv::user;

namespace {

struct Pointer {
    POINT position;
    std::optional<RECT> limits;
    std::optional<HCURSOR> cursor; ///< the arrow until one is set
    // Shown from 0 upwards, so each hiding needs its own showing to undo it.
    int showCount = 0;
};

Pointer pointer;

void showShape()
{
    if (console())
        console()->showCursor(pointer.showCount >= 0 ? GetCursor() : HCURSOR{});
}

/// An empty range, as of a rectangle that is a line, holds its first value.
int16_t limited(int16_t value, int16_t first, int16_t end)
{
    // The end is exclusive: for 10 to 20, a value of 25 gives 19.
    return clampToShort(std::max<int>(first, std::min<int>(value, end - 1)));
}

} // namespace

namespace qv::user {

POINT pointerPosition()
{
    return pointer.position;
}

POINT confined(POINT point)
{
    if (!pointer.limits)
        return point;
    const RECT& limits = *pointer.limits;
    return {limited(point.x, limits.left, limits.right), limited(point.y, limits.top, limits.bottom)};
}

bool movePointer(POINT point)
{
    return std::exchange(pointer.position, point) != point;
}

void resetPointer()
{
    pointer = {};
}

} // namespace qv::user

void GetCursorPos(POINT* point)
{
    // Brings the position up to date for a caller that loops on it without fetching messages.
    pollConsole();
    *point = pointer.position;
}

void SetCursorPos(int x, int y)
{
    const POINT target = confined(makePoint(x, y));
    if (console() && target != pointer.position)
        console()->warpPointer(target);
    feedPointer(target);
}

void ClipCursor(const RECT* rect)
{
    pointer.limits = rect ? std::optional(normalised(*rect)) : std::nullopt;
    feedPointer(pointer.position);
}

void GetClipCursor(RECT* rect)
{
    *rect = pointer.limits.value_or(desktop().rect);
}

HCURSOR GetCursor()
{
    // A null cursor that was set is returned as null; only an unset one becomes the arrow.
    return pointer.cursor ? *pointer.cursor : LoadCursor({}, IDC_ARROW);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = GetCursor();
    pointer.cursor = cursor;
    if (cursor != previous)
        showShape();
    return previous;
}

int ShowCursor(bool show)
{
    pointer.showCount += show ? 1 : -1;
    showShape();
    return pointer.showCount;
}

void DisplayCursorExclusion(int16_t phase)
{
    static bool excluded = false;
    const bool exclude = phase == 0;
    // Repeats are ignored, so phases 0, 0, 1 lower the count once and raise it once.
    if (exclude == excluded)
        return;
    excluded = exclude;
    ShowCursor(!exclude);
}
