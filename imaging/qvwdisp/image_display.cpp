/*
 * Draws image instances through their display tables, one screen row at a time. Both ways of
 * drawing take the instance's appearance, cut the target down to the clip box, and then for each
 * visible row fetch a source line, fit it to the width, convert it and draw it. A line that cannot
 * be had ends the drawing, and the rows above it stay on the screen.
 */
#include "common/overlays.h"
#include "imaging/qvwdisp/mask_overlay.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "imaging/qvwdisp/row_painter.h"
#include "platform/gdi/context.h"
#include "platform/gdi/rect.h"

namespace qv::disp {
namespace {

/// Also makes a float image's range the current one.
Appearance takeAppearanceOf(const Instance& source)
{
    // The range is kept outside the appearance and is read when pixels are converted, so it has to
    // be set before the first row.
    if (source.type() == IMT_FLOAT)
        setFloatRange(source.ask<FloatRange>(IMC_GETRANGE));
    return {source.type(), source.ask<DisplayLut>(IMC_GETLUT), source.ask<Palette768>(IMC_GETPALETTE)};
}

Status drawStretched(HDC dc, const RECT& target, const Instance& source)
{
    const Appearance appearance = takeAppearanceOf(source);
    const RECT visible = intersection(target, GetClipBox(dc));
    const int width = widthOf(visible);
    const int firstColumn = visible.left - target.left;
    if (width == 0)
        return IMG_OK;

    // Stretching only picks pixels, so it is cheap enough to do for the whole width.
    LineFitter stretcher(source.type(), widthOf(target));
    // A second fitter is needed because the stretched line may lie in the first one's buffers, and
    // cutting a bilevel line at a column that is no multiple of 8 writes a shifted copy.
    LineFitter cutter(source.type(), width);
    RowPainter painter(dc, appearance, width);
    for (int y = visible.top; y < visible.bottom; ++y) {
        const int64_t rowsSoFar = y - target.top + 1;
        const std::span line = source.line<uint8_t>((rowsSoFar * source.height() - 1) / heightOf(target));
        if (line.empty())
            return IMGERR_NOACCESS;
        const uint8_t* stretched = stretcher.resampled(line.data(), source.firstBit(), source.width());
        painter.convert(cutter.zoomed(stretched, firstColumn, 1, width), width);
        painter.draw(visible.left, y, 0, width);
    }
    return IMG_OK;
}

/// `origin` is where the zoomed instance's top left would lie, and `area` the part of it that is to be drawn.
Status drawZoomed(HDC dc, const RECT& area, const Instance& source, int factor, int originX, int originY)
{
    const Appearance appearance = takeAppearanceOf(source);
    const RECT visible = intersection(area, GetClipBox(dc));
    if (IsRectEmpty(visible))
        return IMG_OK;

    // A row starts with a whole source pixel, of which some columns may lie before the visible ones.
    const int first = sourceOfZoomed(visible.left - originX, factor);
    // At factor 4, with the visible part 10 columns from the origin, the row starts at source
    // pixel 2, whose columns begin at 8, so 2 are hidden. They are converted with the rest and
    // passed over when drawing. With a negative factor nothing is hidden.
    const int hidden = visible.left - originX - zoomedLength(first, factor);
    const int width = hidden + widthOf(visible);

    LineFitter fitter(source.type(), width);
    MaskOverlay mask(source, first, factor, width);
    RowPainter painter(dc, appearance, width, pseudoColoursOf(source.image()));
    for (int y = visible.top; y < visible.bottom; ++y) {
        const int sourceY = sourceOfZoomed(y - originY, factor);
        const std::span line = source.line<uint8_t>(sourceY);
        const uint8_t* pixels =
            line.empty()
                ? nullptr
                : mask.over(fitter.zoomed(line.data(), source.firstBit() + first, factor, width), sourceY);
        if (!pixels)
            return IMGERR_NOACCESS;
        painter.convert(pixels, width);
        painter.draw(visible.left, y, hidden, width);
    }
    return IMG_OK;
}

} // namespace
} // namespace qv::disp

using namespace qv;
using namespace qv::disp;

void DISPLAYINST(HDC dc, RECT target, InstanceId instance)
{
    // An empty or inverted rectangle becomes one pixel wide or high, which also keeps the division
    // by the target's height valid.
    const RECT area =
        rectAt(target.left, target.top, std::max(1, widthOf(target)), std::max(1, heightOf(target)));
    if (const Instance source{instance})
        guarded([&] { return drawStretched(dc, area, source); });
}

int16_t DISPLAYINSTFACTOR(HDC dc, RECT limits, InstanceId instance, int16_t factor, int16_t offsetX,
                          int16_t offsetY)
{
    const Instance source(instance);
    if (!source || factor == 0)
        return 0;

    // With limits from 100 to 300 and an offset of 30, the origin is 70. A zoomed width of 500 is
    // cut to 300 - 70 = 230 and the answer is -30; one of 120 ends at 190 and the answer is 80.
    // Negative offsets count as 0.
    const int originX = limits.left - std::max<int>(0, offsetX);
    const int originY = limits.top - (factor > 1 ? std::max<int>(0, offsetY) : 0);
    const int width = std::min(zoomedLength(source.width(), factor), limits.right - originX);
    const int height = std::min(zoomedLength(source.height(), factor), limits.bottom - originY);
    const RECT area = makeRect(limits.left, limits.top, originX + width, originY + height);
    guarded([&] { return drawZoomed(dc, area, source, factor, originX, originY); });
    // Worked out from the sizes alone, whatever status the drawing ended with.
    return clampToShort(widthOf(limits) - width);
}
