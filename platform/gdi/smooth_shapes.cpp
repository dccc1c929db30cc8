// Each shape is a function that gives a point's distance from its edge, negative inside.
#include "platform/gdi/internal/canvas.h"
#include "platform/gdi/shapes.h"

#include <cmath>

namespace qv {
namespace {

using namespace gdi;

// Fades over one pixel across the edge: a centre on the edge gives 128, half a pixel inside 255,
// half a pixel outside 0.
unsigned opacityAt(double distance)
{
    return static_cast<unsigned>(std::lround(std::clamp(0.5 - distance, 0.0, 1.0) * UINT8_MAX));
}

/// Calls `paint(pixel, centre)` with the centre in the coordinates of the shape.
template <class Paint>
void forEachPixel(Canvas& canvas, const RECT& rect, Paint paint)
{
    // The origin is added to find the pixels and taken off again for the centres, so that the
    // shape is worked out in the caller's coordinates.
    const POINT origin = canvas.state().viewportOrigin;
    canvas.forEachRun(boxOf(translated(rect, origin.x, origin.y)), [&](std::span<Pixel> run, int x, int y) {
        for (Pixel& pixel : run)
            paint(pixel, FinePoint{x++ - origin.x + 0.5, y - origin.y + 0.5});
    });
}

// Measures from a box shrunk by the radius, then takes the radius off again. For a box from 0 to
// 10 with radius 4, (1, 1) gives 3 and 3, a root of 4.24 and a distance of 0.24, just outside the
// corner; (0.5, 5) is beside a straight edge and gives -0.5.
double distanceFromBox(FinePoint point, const RECT& rect, double radius)
{
    const double x = std::max(rect.left - point.x, point.x - rect.right) + radius;
    const double y = std::max(rect.top - point.y, point.y - rect.bottom) + radius;
    return (x > 0 && y > 0 ? std::sqrt(x * x + y * y) : std::max(x, y)) - radius;
}

double distanceFromLine(FinePoint point, FinePoint from, FinePoint to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double squared = dx * dx + dy * dy;
    // The nearest place on the line as a fraction of its length. Holding it between 0 and 1 makes
    // the ends round; a line of no length counts as its one point, without dividing by 0.
    const double along =
        squared == 0 ? 0
                     : std::clamp(((point.x - from.x) * dx + (point.y - from.y) * dy) / squared, 0.0, 1.0);
    return std::hypot(point.x - from.x - along * dx, point.y - from.y - along * dy);
}

} // namespace

void drawSmoothBox(HDC dc, const RECT& rect, int radius, COLORREF fill, COLORREF border, int borderWidth)
{
    draw(dc, [&](Canvas& canvas) {
        // A larger radius would make opposite corners overlap: 20 on a box of 16 by 30 becomes 8.
        const double corner = std::min({double(radius), widthOf(rect) / 2.0, heightOf(rect) / 2.0});
        const Pixel fillPixel = canvas.context().resolve(fill);
        const Pixel borderPixel = canvas.context().resolve(border);
        const int inset = border == CLR_INVALID ? 0 : borderWidth;
        forEachPixel(canvas, rect, [&](Pixel& pixel, FinePoint centre) {
            const double distance = distanceFromBox(centre, rect, corner);
            const unsigned inside = opacityAt(distance + inset);
            // With a fill, the border is laid under the whole shape and the fill covers its
            // inside, so no background shows at the seam. Without one, the inside is subtracted:
            // for a border of 1 and a distance of -1 that is 255 - 128 = 127.
            if (inset != 0)
                canvas.blend(pixel, borderPixel, opacityAt(distance) - (fill == CLR_INVALID ? inside : 0));
            if (fill != CLR_INVALID)
                canvas.blend(pixel, fillPixel, inside);
        });
    });
}

void drawSmoothLine(HDC dc, std::initializer_list<FinePoint> points, double width, COLORREF colour)
{
    RECT bounds;
    for (const FinePoint point : points)
        bounds = enclosing(bounds, rectAt(int(point.x), int(point.y), 1, 1));
    // The colour ends half the width and half a pixel from the line, 1.5 for a width of 2, where
    // the margin is 3.
    const int margin = static_cast<int>(width) + 1;

    draw(dc, [&](Canvas& canvas) {
        const Pixel ink = canvas.context().resolve(colour);
        forEachPixel(canvas, inflated(bounds, margin, margin), [&](Pixel& pixel, FinePoint centre) {
            // The nearest part is found before blending, so a joint is not blended twice. A single
            // point leaves the distance infinite and draws nothing.
            double distance = HUGE_VAL;
            for (size_t index = 1; index < points.size(); ++index)
                distance = std::min(
                    distance, distanceFromLine(centre, points.begin()[index - 1], points.begin()[index]));
            canvas.blend(pixel, ink, opacityAt(distance - width / 2));
        });
    });
}

} // namespace qv
