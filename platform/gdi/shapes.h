// Lines and shapes. They are not smoothed, so drawing one twice in an inverting mode leaves no trace.
#pragma once

#include "platform/gdi/types.h"

#include <initializer_list>
#include <span>

/// `CLR_INVALID` outside the clipping.
QV_PLATFORM COLORREF GetPixel(HDC dc, int x, int y);
QV_PLATFORM bool SetPixel(HDC dc, int x, int y, COLORREF colour);

QV_PLATFORM bool MoveTo(HDC dc, int x, int y);
/// Draws from the current position up to, but not including, the point, and moves there.
QV_PLATFORM bool LineTo(HDC dc, int x, int y);
/// Leaves out the last point, and the current position alone.
QV_PLATFORM bool Polyline(HDC dc, std::span<const POINT> points);

/// Shapes are outlined with the pen and filled with the brush; right and bottom lie just outside.
QV_PLATFORM bool Rectangle(HDC dc, int left, int top, int right, int bottom);
QV_PLATFORM bool RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth,
                           int cornerHeight);
QV_PLATFORM bool Ellipse(HDC dc, int left, int top, int right, int bottom);
/// Closes the outline and fills by the even-odd rule.
QV_PLATFORM bool Polygon(HDC dc, std::span<const POINT> points);

/// These ignore the pen and the drawing mode.
QV_PLATFORM bool FillRect(HDC dc, const RECT& rect, HBRUSH brush);
QV_PLATFORM bool InvertRect(HDC dc, const RECT& rect);
/// A dotted border, which a second call removes.
QV_PLATFORM bool DrawFocusRect(HDC dc, const RECT& rect);

namespace qv {

/// `FillRect` without the need for a brush.
QV_PLATFORM void fillRect(HDC dc, const RECT& rect, COLORREF colour);
/// A border of one pixel just inside the rectangle.
QV_PLATFORM void frameRect(HDC dc, const RECT& rect, COLORREF colour);

// Smooth shapes for the parts of windows and controls. They are given in pixels and blend with what is
// there, so their background is painted first.

/// Pixel (x, y) covers the square from (x, y) to (x + 1, y + 1).
struct FinePoint {
    double x = 0;
    double y = 0;
};

/// A box with rounded corners, a circle when the radius is half its side. Either colour may be
/// `CLR_INVALID` for none.
QV_PLATFORM void drawSmoothBox(HDC dc, const RECT& rect, int radius, COLORREF fill, COLORREF border,
                               int borderWidth = 1);
/// A line through the points with round ends, such as a tick, a cross or a chevron.
QV_PLATFORM void drawSmoothLine(HDC dc, std::initializer_list<FinePoint> points, double width,
                                COLORREF colour);

} // namespace qv
