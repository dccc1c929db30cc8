/*
 * Implements the calls by which a window sets up and queries its frame. Each looks the frame up by
 * window and, through `withFrame()` or `changeFrame()`, runs a small action on it. The extent is
 * held in image pixels, while bounds and corner points are held in window pixels, so a new mapping
 * or extent has to convert between the two.
 */
#include "controls/frames/frames.h"

#include "common/pixel.h"
#include "controls/frames/frame.h"
#include "platform/user/user.h"

using namespace qv;
using namespace qv::frames;

namespace {

/// Corners and angles are exchanged in these fractions.
constexpr double kFixedPointUnit = 10000;

int16_t withFrame(HWND window, const auto& action)
{
    const auto frame = frameOf(window);
    if (frame)
        action(*frame);
    return frame != nullptr;
}

// For changes to what is drawn: the frame is off the window while `action` runs and returns only
// if it was shown before.
int16_t changeFrame(HWND window, const auto& action)
{
    return withFrame(window, [&](Frame& frame) { frame.change([&] { action(frame); }); });
}

/// Calls `visit(part, x, y)` for each corner of the record.
void forEachCorner(auto& corners, const auto& visit)
{
    // The record may be const or not: `FRAMEGETCORNERS` writes through these references,
    // `FRAMESETCORNERS` just reads them.
    visit(kTopLeft, corners.topLeftX, corners.topLeftY);
    visit(kBottomLeft, corners.bottomLeftX, corners.bottomLeftY);
    visit(kBottomRight, corners.bottomRightX, corners.bottomRightY);
    visit(kTopRight, corners.topRightX, corners.topRightY);
}

void setExtent(Frame& frame, const RECT& extent)
{
    const RECT old = std::exchange(frame.extent, extent);
    frame.hit = kNoPart;
    frame.shape.bounds = frame.mapping.toWindow(extent);
    // A reversed old extent gives no size to scale from, and one with a width of -1 would make the
    // division below divide by zero.
    if (old.right < old.left || old.bottom < old.top)
        return frame.shape.setUpright(frame.shape.bounds);

    // Extents include their last pixel, hence the + 1. From 0..9 to 0..29 the factor is 30 / 10 =
    // 3; from 0..9 to 0..14 it is 15 / 10 = 1, and the points keep their image coordinates.
    const int factorX = (widthOf(extent) + 1) / (widthOf(old) + 1);
    const int factorY = (heightOf(extent) + 1) / (heightOf(old) + 1);
    for (Point& point : frame.shape.points) {
        const Point inImage = frame.mapping.toImage(point);
        point = frame.mapping.toWindow(Point{inImage.x * factorX, inImage.y * factorY});
    }
}

} // namespace

int16_t FRAMECREATEHANDLE(HWND window, RECT rect)
{
    return createFrame(window, rect);
}

int16_t FRAMEDESTROYHANDLE(HWND window)
{
    return destroyFrame(window);
}

int16_t FRAMESETMAPPING(HWND window, RECT clip, int32_t origin, int16_t numerator, int16_t denominator)
{
    // Both numbers serve as divisors, one in each direction of the mapping.
    if (numerator <= 0 || denominator <= 0)
        return 0;
    return changeFrame(window, [&](Frame& frame) {
        const Mapping old = std::exchange(frame.mapping, {clip, MAKEPOINT(origin), numerator, denominator});
        // Each point goes back to the image by the old mapping and out again by the new one. The
        // extent needs no conversion, so the bounds are simply computed afresh from it.
        for (Point& point : frame.shape.points)
            point = frame.mapping.toWindow(old.toImage(point));
        frame.shape.bounds = frame.mapping.toWindow(frame.extent);
    });
}

int16_t FRAMESHOW(HWND window)
{
    return withFrame(window, [](Frame& frame) { frame.show(); });
}

int16_t FRAMEHIDE(HWND window)
{
    return withFrame(window, [](Frame& frame) { frame.hide(); });
}

int16_t FRAMEDRAWN(HWND window)
{
    const auto frame = frameOf(window);
    return frame && frame->shown;
}

int16_t FRAMEMOVE(HWND window)
{
    // `hit` dates from the last mouse move outside a drag, or from the start of a new frame, and
    // `setExtent()` clears it.
    const auto frame = frameOf(window);
    return frame && frame->hit == kCentre;
}

int16_t FRAMESETEXTENT(HWND window, RECT extent)
{
    return changeFrame(window, [&](Frame& frame) { setExtent(frame, extent); });
}

int16_t FRAMEGETEXTENT(HWND window, RECT* extent)
{
    return withFrame(window, [&](const Frame& frame) { *extent = frame.extent; });
}

int16_t FRAMEGETMODE(HWND window)
{
    const auto frame = frameOf(window);
    return frame ? frame->mode : int16_t{-1};
}

int16_t FRAMESETMODE(HWND window, int16_t mode)
{
    return withFrame(window, [&](Frame& frame) {
        // A frame that is off would never see the release that frees the pointer.
        if (mode == FRMODE_OFF && frame.drag) {
            // `hide()` does nothing once the mode is off, so the outline must be erased before
            // `mode` is assigned.
            frame.hide();
            frame.drag.reset();
        }
        frame.mode = mode;
        SetCursor(LoadCursor({}, IDC_ARROW));
    });
}

int16_t FRAMEGETTYPE(HWND window)
{
    const auto frame = frameOf(window);
    return frame ? frame->type : int16_t{-1};
}

int16_t FRAMESETTYPE(HWND window, int16_t type)
{
    // The type later selects a row of the cursor table, which ends at `FRT_POW2`.
    if (type < FRT_NONE || type > FRT_POW2)
        return 0;
    return changeFrame(window, [&](Frame& frame) {
        frame.type = type;
        frame.shape.setUpright(frame.shape.bounds);
    });
}

int16_t FRAMEGETCORNERS(HWND window, FrameCorners* corners)
{
    return withFrame(window, [&](const Frame& frame) {
        forEachCorner(*corners, [&](Part part, int32_t& x, int32_t& y) {
            x = truncateToInt(frame.shape.points[part].x * kFixedPointUnit);
            y = truncateToInt(frame.shape.points[part].y * kFixedPointUnit);
        });
    });
}

int16_t FRAMESETCORNERS(HWND window, const FrameCorners* corners)
{
    return changeFrame(window, [&](Frame& frame) {
        forEachCorner(*corners, [&](Part part, int32_t x, int32_t y) {
            // The divisor is a double, so fractions survive: 125000 becomes 12.5.
            frame.shape.points[part] = {x / kFixedPointUnit, y / kFixedPointUnit};
        });
        frame.shape.followCorners();
    });
}

int16_t FRAMEGETROTATION(HWND window, int32_t* angle)
{
    return withFrame(window, [&](const Frame& frame) {
        const auto& points = frame.shape.points;
        *angle = truncateToInt(directionOf(points[kTopLeft], points[kTopRight]) * kFixedPointUnit);
    });
}

int16_t FRAMESETROTATION(HWND window, int32_t angle)
{
    return changeFrame(window, [&](Frame& frame) {
        // The angle adds to the present one: two calls with 5000 turn the frame by one radian in
        // all.
        frame.shape.rotate(frame.shape.points[kTopLeft], angle / kFixedPointUnit);
    });
}
