/*
 * Puts a frame on a window when a `Drawing` is constructed and takes it off in `erase()`. An
 * outline is drawn by inverting pixels, so erasing it is drawing it a second time with the same
 * clip, type and shape, which the object keeps for that purpose. A solid frame first copies what
 * lies under its edges and corner marks, and erasing puts those copies back. Either way the window
 * must not be repainted in between, or erasing leaves traces.
 */
#include "controls/frames/drawing.h"

#include "controls/frames/frame_types.h"
#include "platform/user/user.h"

namespace qv::frames {
namespace {

constexpr int kEdgeWidth = 2;
constexpr int kMarkSize = 6;
// With a side of 21 the two edge rings are drawn but no corner marks.
constexpr int kLeastSideWithMarks = 22;

/// Where something of that size lies against the sides of `outer` that the part names; it is as long as a
/// side that the part is the middle of.
RECT against(RECT outer, Part part, int size)
{
    // Column and row are settled independently. With `outer` from 10 to 30 across and size 6, a
    // right corner gets 24 to 30; for the top edge the column is 0, so the full width stays.
    if (columnOf(part) < 0)
        outer.right = clampToShort(outer.left + size);
    else if (columnOf(part) > 0)
        outer.left = clampToShort(outer.right - size);
    if (rowOf(part) < 0)
        outer.bottom = clampToShort(outer.top + size);
    else if (rowOf(part) > 0)
        outer.top = clampToShort(outer.bottom - size);
    return outer;
}

} // namespace

RECT drawableBounds(const LongRect& bounds)
{
    constexpr int32_t kReach = 32000;
    // The near sides are only raised and the far sides only lowered: bounds from 40000 to 40100
    // become 40000 to 32000, reversed and therefore empty.
    const LongRect near{std::max(bounds.left, -kReach), std::max(bounds.top, -kReach),
                        std::min(bounds.right, kReach), std::min(bounds.bottom, kReach)};
    RECT rect;
    UTLRECTFROMLONG(&rect, &near);
    return rect;
}

Drawing::Drawing(HWND window, const RECT& clip, int16_t type, const Shape& shape, Look look)
    : window_(window), clip_(clip), type_(type), shape_(shape), look_(look)
{
    if (look == Look::Solid)
        drawSolid();
    else
        invertOutline();
}

void Drawing::erase() const
{
    if (look_ != Look::Solid)
        return invertOutline();
    const WindowContext dc(window_);
    for (const auto& [rect, pixels] : saved_) {
        if (!drawBitmap(dc, rect.left, rect.top, pixels.get()))
            InvalidateRect(window_, &rect, true);
    }
}

void Drawing::invertOutline() const
{
    if (type_ == FRT_NONE || type_ == FRT_MOVE)
        return;
    const WindowContext dc(window_);
    IntersectClipRect(dc, clip_.left, clip_.top, clip_.right, clip_.bottom);
    SetROP2(dc, R2_XORPEN);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    const auto at = [&](Part part) { return pixelOf(shape_.points[part]); };
    Polyline(dc, std::array{at(kTopLeft), at(kTopRight), at(kBottomRight), at(kBottomLeft), at(kTopLeft)});

    for (const Part part : kParts) {
        // Inflating one pixel by 3 gives a square of 7, the same reach that `partUnder()` allows
        // the pointer.
        if (look_ == Look::MarkedOutline && part != kCentre && isHandle(type_, part))
            InvertRect(dc, inflated(rectAt(at(part).x, at(part).y, 1, 1), kHandleReach, kHandleReach));
    }
}

void Drawing::drawSolid()
{
    const RECT bounds = drawableBounds(shape_.bounds);
    // The bounds include their last pixel, while a `RECT` ends one past it.
    const RECT outer = makeRect(bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1);
    const WindowContext dc(window_);
    size_t next = 0;
    for (const Part part : kParts) {
        // Skipping the centre leaves eight parts, exactly the length of `saved_`. All are copied
        // before anything is drawn: corner and edge areas overlap, and a later copy would
        // otherwise contain part of the frame.
        if (part != kCentre)
            saved_[next++] = save(dc, against(outer, part, isCorner(part) ? kMarkSize : kEdgeWidth));
    }

    IntersectClipRect(dc, clip_.left, clip_.top, clip_.right, clip_.bottom);
    frameRect(dc, outer, kBlack);
    frameRect(dc, inflated(outer, -1, -1), kWhite);
    if (type_ == FRT_MOVE || std::min(widthOf(outer), heightOf(outer)) < kLeastSideWithMarks)
        return;
    for (const Part corner : kCorners) {
        const RECT mark = against(outer, corner, kMarkSize);
        fillRect(dc, mark, kBlack);
        fillRect(dc, inflated(mark, -1, -1), kWhite);
    }
}

Drawing::SavedArea Drawing::save(HDC dc, const RECT& rect) const
{
    // Nothing is drawn outside the clip, so only the visible part needs a copy.
    const RECT shown = intersection(rect, intersection(clip_, clientRect(window_)));
    if (IsRectEmpty(shown))
        return {};
    OwnedBitmap pixels(CreateCompatibleBitmap(dc, widthOf(shown), heightOf(shown)));
    if (!BitBlt(BitmapContext(pixels.get()), 0, 0, widthOf(shown), heightOf(shown), dc, shown.left, shown.top,
                SRCCOPY))
        pixels.reset();
    return {shown, std::move(pixels)};
}

} // namespace qv::frames
