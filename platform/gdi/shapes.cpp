/*
 * Draws unsmoothed lines and shapes as horizontal runs of pixels. The public functions hand `draw`
 * or `withContext` a lambda, which converts logical coordinates with the state's mapping before it
 * paints. `Rectangle` and `Ellipse` go through `RoundRect` with extreme corner sizes, so
 * `drawRoundBox` serves all three. Insides are painted with an ink and outlines through a
 * `Stroke`, which takes its pen from the same state. `MoveTo` and `LineTo` share the current
 * position kept there.
 */
#include "platform/gdi/shapes.h"

#include "platform/gdi/internal/canvas.h"

#include <cmath>

using namespace qv;
using namespace qv::gdi;

namespace {

/// A box whose corners are quarters of an ellipse.
struct RoundBox {
    Box box;
    // The size of the whole ellipse, of which each corner is a quarter; `inset` halves it.
    int cornerWidth;
    int cornerHeight;

    /// How far the row is set in from both sides; at least half the width when the shape misses it.
    int inset(int y) const
    {
        // `insideInset` asks for the rows just above and below the shape and counts on this answer
        // to make the first and last row all outline.
        if (y < box.top || y >= box.bottom)
            return std::max(box.width(), 0);
        // A corner larger than the box is cut to it: 50 on a box 10 wide gives 5. Cut in both
        // directions, the shape is an ellipse.
        const double across = std::min(cornerWidth, box.width()) / 2.0;
        const double down = std::min(cornerHeight, box.height()) / 2.0;
        // Measured from the middle of the row to the nearer edge, which makes top and bottom
        // mirror each other.
        const double depth = std::min(y - box.top, box.bottom - 1 - y) + 0.5;
        if (across <= 0 || depth >= down)
            return 0;
        // The ellipse's equation, solved for the row. An 8 by 8 corner on a 10 by 10 box has 4 for
        // `across` and `down`; the first row has a depth of 0.5 and a height of 0.875 and is set
        // in by 2, the second by 1, the third by 0.
        const double height = 1 - depth / down;
        const int inset = static_cast<int>(std::lround(across * (1 - std::sqrt(1 - height * height))));
        // Leaves at least one pixel of the row: at most 4 on a width of 9 or 10.
        return std::min(inset, (box.width() - 1) / 2);
    }

    RoundBox inflated(int amount) const
    {
        // Square corners stay square. Growing a size of 0 by 2 on each side would round them by 4.
        // A round corner that shrinks below 0 is square too, as `inset` then returns 0.
        if (cornerWidth == 0 || cornerHeight == 0)
            return {box.inflated(amount), 0, 0};
        return {box.inflated(amount), cornerWidth + 2 * amount, cornerHeight + 2 * amount};
    }
};

/// How far the inside is set in on a row. A thin outline is all that touches the outside, so has no gaps.
int insideInset(const RoundBox& outer, int penWidth, int y)
{
    // The outline reaches sideways to where the neighbouring rows begin, and is at least one pixel
    // wide. With insets of 2, 1 and 0 on the first rows, the second row's outline is the single
    // pixel 1, which touches pixel 2 above it by a corner.
    if (penWidth == 1)
        return std::max({outer.inset(y) + 1, outer.inset(y - 1), outer.inset(y + 1)});
    // A width of 0 gives the outer inset itself, so that without a pen the fill reaches the edge
    // and the outline's runs are empty.
    return std::max(outer.inset(y), penWidth + outer.inflated(-penWidth).inset(y));
}

void drawRoundBox(Canvas& canvas, RoundBox shape)
{
    // Tested before the pen widens the shape, since an empty box would otherwise grow to the pen's
    // size and be drawn.
    if (shape.box.width() == 0 || shape.box.height() == 0)
        return;
    Stroke stroke(canvas);
    const Ink fill = canvas.ink(*canvas.state().brush, canvas.drawingMode());
    // The pen is centred on the edge: a width of 5 lies 2 pixels outside and 3 inside. With
    // `PS_INSIDEFRAME` all of it stays inside.
    if (canvas.state().pen->style != PS_INSIDEFRAME)
        shape = shape.inflated(stroke.width() / 2);

    const Box& box = shape.box;
    for (int y = std::max(box.top, canvas.bounds().top); y < std::min(box.bottom, canvas.bounds().bottom);
         ++y) {
        const int outer = shape.inset(y);
        const int inner = insideInset(shape, stroke.width(), y);
        // The two sides of the outline meet, so one run paints the row; two would overlap and
        // cancel out in an inverting mode.
        if (2 * inner >= box.width()) {
            stroke.run(box.left + outer, box.right - outer, y);
            continue;
        }
        // The three runs meet without overlapping. With a width of 10, an outer inset of 0 and an
        // inner one of 1 they are 1 to 9, 0 to 1 and 9 to 10.
        canvas.fillRun(box.left + inner, box.right - inner, y, fill);
        stroke.run(box.left + outer, box.left + inner, y);
        stroke.run(box.right - inner, box.right - outer, y);
    }
}

/// The outline's last point repeats its first.
void fillPolygon(Canvas& canvas, std::span<const Spot> outline, const Ink& ink)
{
    // Needs at least one point, which `Polygon` sees to.
    const auto [highest, lowest] = std::ranges::minmax(outline, {}, &Spot::y);
    std::vector<int> crossings;
    for (int y = std::max(highest.y, canvas.bounds().top); y < std::min(lowest.y, canvas.bounds().bottom);
         ++y) {
        crossings.clear();
        for (size_t index = 1; index < outline.size(); ++index) {
            const Spot a = outline[index - 1];
            const Spot b = outline[index];
            // An end on the row counts as above it, so a corner that two edges pass through is met
            // once, and a level edge never, which also keeps the division from a zero. Rounding up
            // gives the first pixel at or right of the edge: from (0, 0) to (5, 2), row 1 is
            // crossed at 2.5 and yields 3.
            if ((a.y <= y) != (b.y <= y))
                crossings.push_back(a.x + int(std::ceil(double(y - a.y) * (b.x - a.x) / (b.y - a.y))));
        }
        // A closed outline crosses a row an even number of times. Once sorted, 2, 5, 9 and 12 make
        // the runs 2 to 5 and 9 to 12.
        std::ranges::sort(crossings);
        for (size_t index = 1; index < crossings.size(); index += 2)
            canvas.fillRun(crossings[index - 1], crossings[index], y, ink);
    }
}

std::vector<Spot> inPixels(const State& state, std::span<const POINT> points)
{
    std::vector<Spot> spots;
    // One more than the points, for the closing one that `Polygon` adds.
    spots.reserve(points.size() + 1);
    for (const POINT point : points)
        spots.push_back(state.toPixels(point.x, point.y));
    return spots;
}

void fillBorder(Canvas& canvas, const RECT& rect, const Ink& ink)
{
    const Box box = canvas.state().toPixels(rect);
    // There is no inside left. In a single row, top and bottom would be the same run, and
    // inverting it twice would leave nothing.
    if (box.width() <= 2 || box.height() <= 2) {
        canvas.fill(box, ink);
        return;
    }
    canvas.fillRun(box.left, box.right, box.top, ink);
    canvas.fillRun(box.left, box.right, box.bottom - 1, ink);
    // The corners belong to the top and bottom rows, so the sides start a row lower and end a row
    // sooner; no pixel is painted twice.
    canvas.fill({box.left, box.top + 1, box.left + 1, box.bottom - 1}, ink);
    canvas.fill({box.right - 1, box.top + 1, box.right, box.bottom - 1}, ink);
}

/// In pixels a rectangle with crossed edges is empty; in twips either order is usual.
void fillInside(Canvas& canvas, const RECT& rect, const Ink& ink)
{
    if (canvas.state().mapMode != MM_TEXT || !IsRectEmpty(rect))
        canvas.fill(canvas.state().toPixels(rect), ink);
}

} // namespace

COLORREF GetPixel(HDC dc, int x, int y)
{
    const auto colour = withContext(dc, [&](Context& context) -> std::optional<COLORREF> {
        const Spot spot = context.state.toPixels(x, y);
        const POINT point = makePoint(spot.x + context.origin().x, spot.y + context.origin().y);
        // Tested before the row is indexed, since the point may lie anywhere.
        if (!context.drawable().contains(point))
            return std::nullopt;
        return colourOf(context.surface().row(point.y)[point.x]);
    });
    return colour.value_or(CLR_INVALID);
}

bool SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    return draw(dc, [&](Canvas& canvas) {
        const Spot spot = canvas.state().toPixels(x, y);
        canvas.fillRun(spot.x, spot.x + 1, spot.y, canvas.ink(colour, canvas.drawingMode()));
    });
}

bool MoveTo(HDC dc, int x, int y)
{
    return withContext(dc, [&](Context& context) {
        // Kept in logical units: `LineTo` converts it with the mapping that holds when the line is
        // drawn.
        context.state.position = {x, y};
        return true;
    });
}

bool LineTo(HDC dc, int x, int y)
{
    return draw(dc, [&](Canvas& canvas) {
        const Spot from = std::exchange(canvas.state().position, {x, y});
        const Spot ends[] = {canvas.state().toPixels(from.x, from.y), canvas.state().toPixels(x, y)};
        Stroke(canvas).path(ends);
    });
}

bool Polyline(HDC dc, std::span<const POINT> points)
{
    // One path for all points, so that dashes run on around the corners. Fewer than two points
    // draw nothing.
    return draw(dc, [&](Canvas& canvas) { Stroke(canvas).path(inPixels(canvas.state(), points)); });
}

bool Polygon(HDC dc, std::span<const POINT> points)
{
    // Without points there is no first one to close the outline with, so this is refused before
    // drawing.
    return !points.empty() && draw(dc, [&](Canvas& canvas) {
        std::vector<Spot> outline = inPixels(canvas.state(), points);
        outline.push_back(outline.front());
        // The fill comes first, as the pen has to lie on top of it.
        fillPolygon(canvas, outline, canvas.ink(*canvas.state().brush, canvas.drawingMode()));
        Stroke(canvas).path(outline);
    });
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return RoundRect(dc, left, top, right, bottom, 0, 0);
}

bool RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    return draw(dc, [&](Canvas& canvas) {
        const State& state = canvas.state();
        drawRoundBox(canvas,
                     {state.toPixels(left, top, right, bottom), std::abs(state.lengthInPixels(cornerWidth)),
                      std::abs(state.lengthInPixels(cornerHeight))});
    });
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return RoundRect(dc, left, top, right, bottom, INT32_MAX, INT32_MAX);
}

bool FillRect(HDC dc, const RECT& rect, HBRUSH brush)
{
    const auto found = brushes().find(brush);
    // An unknown brush fails before the context is looked at.
    return found && draw(dc, [&](Canvas& canvas) { fillInside(canvas, rect, canvas.ink(*found)); });
}

bool InvertRect(HDC dc, const RECT& rect)
{
    return draw(dc, [&](Canvas& canvas) { fillInside(canvas, rect, {kInvert}); });
}

bool DrawFocusRect(HDC dc, const RECT& rect)
{
    return draw(dc, [&](Canvas& canvas) {
        // The brush's bits exclusive-or those on the screen: 0xF0 ^ 0xAA is 0x5A. The chequer's
        // white pixels therefore invert and its black ones change nothing, which is why a second
        // call restores the border.
        constexpr RasterTable kInvertByBrush = 0x5A;
        Surface chequer(2, 2, false);
        chequer.pixels = {kWhitePixel, 0, 0, kWhitePixel};
        // The ink merely points to the chequer, which has to live until the border is painted.
        fillBorder(canvas, rect, {.table = kInvertByBrush, .pattern = &chequer});
    });
}

void qv::fillRect(HDC dc, const RECT& rect, COLORREF colour)
{
    draw(dc, [&](Canvas& canvas) { fillInside(canvas, rect, canvas.ink(colour)); });
}

void qv::frameRect(HDC dc, const RECT& rect, COLORREF colour)
{
    draw(dc, [&](Canvas& canvas) { fillBorder(canvas, rect, canvas.ink(colour)); });
}
