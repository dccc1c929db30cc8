// Rectangles whose right and bottom edges lie just outside. Sums saturate.
#pragma once

#include "platform/kernel/types.h"

constexpr bool IsRectEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

constexpr bool PtInRect(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

namespace qv {

constexpr int widthOf(const RECT& rect)
{
    return rect.right - rect.left;
}

constexpr int heightOf(const RECT& rect)
{
    return rect.bottom - rect.top;
}

constexpr SIZE makeSize(int64_t width, int64_t height)
{
    return {clampToShort(width), clampToShort(height)};
}

constexpr RECT rectAt(int x, int y, int width, int height)
{
    return makeRect(x, y, int64_t{x} + width, int64_t{y} + height);
}

constexpr RECT translated(const RECT& rect, int dx, int dy)
{
    return makeRect(int64_t{rect.left} + dx, int64_t{rect.top} + dy, int64_t{rect.right} + dx,
                    int64_t{rect.bottom} + dy);
}

/// Grown on every side; negative amounts shrink it.
constexpr RECT inflated(const RECT& rect, int dx, int dy)
{
    return makeRect(int64_t{rect.left} - dx, int64_t{rect.top} - dy, int64_t{rect.right} + dx,
                    int64_t{rect.bottom} + dy);
}

/// With its edges in ascending order.
constexpr RECT normalised(const RECT& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

/// All zero when the two have nothing in common.
constexpr RECT intersection(const RECT& a, const RECT& b)
{
    const RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return IsRectEmpty(common) ? RECT{} : common;
}

/// The smallest rectangle around both; an empty one adds nothing.
constexpr RECT enclosing(const RECT& a, const RECT& b)
{
    if (IsRectEmpty(a) || IsRectEmpty(b))
        return IsRectEmpty(a) ? b : a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

/// A rectangle of that size in the middle of `outer`.
constexpr RECT centredIn(const RECT& outer, int width, int height)
{
    return rectAt(outer.left + (widthOf(outer) - width) / 2, outer.top + (heightOf(outer) - height) / 2,
                  width, height);
}

} // namespace qv
