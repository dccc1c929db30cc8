/*
 * Draws on a context's surface through a `Canvas`, which takes the surface, origin and drawable
 * rectangles from the context when built and reports what changed when destroyed. Clipping narrows
 * its bounds in the context's own pixels. An `Ink` pairs a truth table with a colour or pattern,
 * and `fill` applies it to each run.
 */
#include "platform/gdi/internal/canvas.h"

namespace qv::gdi {
namespace {

int wrapped(int value, int period)
{
    // `%` keeps the sign of `value`, hence the second step: -3 with a period of 8 gives 5.
    return (value % period + period) % period;
}

} // namespace

Pixel Ink::at(int x, int y) const
{
    if (!pattern)
        return colour;
    const Pixel pixel = pattern->row(wrapped(y, pattern->height))[wrapped(x, pattern->width)];
    if (!pattern->monochrome)
        return pixel;
    // In a monochrome pattern, set pixels show the background colour and the others the ink's
    // colour.
    return pixel ? background : colour;
}

Canvas::Canvas(Context& context)
    : context_(context),
      surface_(context.surface()),
      drawable_(context.drawable().rects()),
      origin_(context.origin()),
      bounds_(boxOf(translated(context.drawable().bounds(), -origin_.x, -origin_.y)))
{
}

Canvas::~Canvas()
{
    if (context_.onScreen())
        noteScreenChange(changed_);
    else if (Device* device = context_.device(); device && !IsRectEmpty(changed_))
        device->drawnOn = true;
}

void Canvas::clipTo(const Box& box)
{
    // Bounds can only shrink, so successive calls add up.
    bounds_ = boxOf(intersection(bounds_.rect(), box.rect()));
}

RasterTable Canvas::drawingMode() const
{
    // Each half of the mode's table serves for both values of the source.
    constexpr int kHalf = 0b11;
    constexpr int kTwice = 0b101;
    const int table = state().drawingMode - 1;
    // `R2_COPYPEN` is 13, so `table` is 0b1100: the low half gives 0 and the high half 3 * 5 << 4,
    // or 0xF0, the table of `PATCOPY`.
    return static_cast<RasterTable>((table & kHalf) * kTwice | (table >> 2) * kTwice << 4);
}

Ink Canvas::ink(COLORREF colour, RasterTable table) const
{
    return {table, context_.resolve(colour)};
}

Ink Canvas::ink(const Brush& brush, RasterTable table) const
{
    if (brush.pattern)
        return {table, context_.resolve(state().textColour), brush.pattern.get(),
                context_.resolve(state().backgroundColour)};
    return brush.colour == CLR_INVALID ? Ink{} : ink(brush.colour, table);
}

void Canvas::fill(const Box& box, const Ink& ink)
{
    if (ink.table == Ink::kKeep)
        return;
    forEachRun(box, [&](std::span<Pixel> run, int x, int y) {
        // A plain colour that replaces everything needs no look at the pixels already there.
        if (ink.table == kCopyBrush && !ink.pattern) {
            std::ranges::fill(run, ink.colour);
            return;
        }
        for (Pixel& pixel : run)
            pixel = combine(ink.table, ink.at(x++, y), 0, pixel);
    });
}

void Canvas::blend(Pixel& pixel, Pixel colour, unsigned opacity) const
{
    if (surface_.monochrome) {
        // One bit cannot hold a mixture, so an opacity of 128 or more takes the colour and less
        // keeps the pixel.
        pixel = opacity > INT8_MAX ? colour : pixel;
        return;
    }
    const auto mix = [&](int shift) {
        // `opacity` must lie within 0 to 255, or the subtraction wraps. Adding 127 before the
        // division rounds to the nearest value; 255 gives exactly `colour` and 0 leaves `pixel` as
        // it was.
        const unsigned sum =
            uint8_t(colour >> shift) * opacity + uint8_t(pixel >> shift) * (UINT8_MAX - opacity);
        return static_cast<uint8_t>((sum + INT8_MAX) / UINT8_MAX);
    };
    pixel = makePixel(mix(16), mix(8), mix(0));
}

} // namespace qv::gdi
