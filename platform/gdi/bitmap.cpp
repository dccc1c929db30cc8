/*
 * Makes bitmaps, reads monochrome ones back and combines blocks of pixels under the truth table
 * held in a raster operation. `BitBlt` hands operations that ignore the source to `PatBlt`, which
 * fills through a `Canvas`; the others go to `transfer`. That clips to both surfaces, copies the
 * source block, converts its colours between monochrome and colour, then combines it run by run
 * with the brush and the destination.
 */
#include "platform/gdi/bitmap.h"

#include "platform/gdi/internal/bit_plane.h"
#include "platform/gdi/internal/canvas.h"

using namespace qv;
using namespace qv::gdi;

namespace {

RasterTable tableOf(uint32_t operation)
{
    return static_cast<RasterTable>(operation >> 16);
}

// Compares the table entries that differ only in the source bit. For `PATCOPY`, 0xF0 >> 2 ^ 0xF0
// is 0xCC, and the mask 0x33 leaves 0, so the source does not matter.
bool usesSource(RasterTable table)
{
    return ((table >> 2 ^ table) & ~kCopySource & UINT8_MAX) != 0;
}

// The same test for the brush bit: for `SRCCOPY`, 0xCC >> 4 ^ 0xCC is 0xC0, and the mask 0x0F
// leaves 0.
bool usesBrush(RasterTable table)
{
    return ((table >> 4 ^ table) & ~kCopyBrush & UINT8_MAX) != 0;
}

Ink brushInk(const Canvas& canvas, RasterTable table)
{
    return usesBrush(table) ? canvas.ink(*canvas.state().brush, table) : Ink{table};
}

Box blockAt(const State& state, int x, int y, int width, int height)
{
    // The far corner is summed in 64 bits, so a large `x` plus `width` cannot overflow.
    return state.toPixels(x, y, int64_t{x} + width, int64_t{y} + height);
}

void convertColours(Surface& block, const Context& from, const Context& to)
{
    // Between surfaces of the same kind the pixels are taken as they stand.
    if (from.monochrome() == to.monochrome())
        return;
    // Pixels equal to `key` become `match`, all others `rest`. Each colour is resolved by the
    // context it belongs to: the key by the source, the result by the target.
    const Pixel key = from.monochrome() ? kWhitePixel : from.resolve(from.state.backgroundColour);
    const Pixel match = from.monochrome() ? to.resolve(to.state.backgroundColour) : kWhitePixel;
    const Pixel rest = from.monochrome() ? to.resolve(to.state.textColour) : 0;
    for (Pixel& pixel : block.pixels)
        pixel = pixel == key ? match : rest;
}

/// `start` is the place on the source's surface that goes to the target's top left.
void transfer(Canvas& canvas, const Box& target, const Context& source, Spot start, RasterTable table)
{
    // The shift from the source's surface to the target: with `target.left` 100 and `start.x` 10,
    // `dx` is 90 and source column 10 lands on 100.
    const int dx = target.left - start.x;
    const int dy = target.top - start.y;
    canvas.clipTo(target);
    // Limits the block to where the source has pixels, so the copy below reads only inside its
    // surface.
    canvas.clipTo(boxOf(translated(source.surface().bounds(), dx, dy)));
    const Box box = canvas.bounds();
    if (box.width() == 0)
        return;

    // The copy also makes overlapping blocks safe.
    Surface block = copyOf(source.surface(), translated(box.rect(), -dx, -dy));
    // Changes the copy alone, so the source bitmap keeps its colours.
    convertColours(block, source, canvas.context());
    const Ink ink = brushInk(canvas, table);
    canvas.forEachRun(box, [&](std::span<Pixel> run, int x, int y) {
        // The block begins at the top left of `box`, while `x` and `y` count in the target's
        // pixels.
        const Pixel* from = block.row(y - box.top) + (x - box.left);
        if (table == kCopySource) {
            std::copy_n(from, run.size(), run.begin());
            return;
        }
        // Uses the ink's table rather than the parameter, because a brush of `CLR_INVALID` yields
        // a default `Ink` that does not carry the parameter.
        for (Pixel& pixel : run)
            pixel = combine(ink.table, ink.at(x++, y), *from++, pixel);
    });
}

} // namespace

HBITMAP CreateBitmap(int width, int height, int planes, int bitsPerPixel, const void* bits)
{
    const bool monochrome = planes == 1 && bitsPerPixel == 1;
    if (width < 0 || height < 0 || width > INT16_MAX || height > INT16_MAX || (bits && !monochrome))
        return {};
    return unlessOutOfMemory([&] {
        // A side of 0 becomes 1, so each bitmap has at least one pixel; the loops below still run
        // to the sides asked for and read no bits for an empty one.
        Surface surface(std::max(width, 1), std::max(height, 1), monochrome);
        for (int y = 0; bits && y < height; ++y) {
            for (int x = 0; x < width; ++x)
                surface.row(y)[x] = planeBit(bits, width, x, y) ? kWhitePixel : 0;
        }
        return bitmaps().add(std::move(surface));
    });
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    return withContext(dc, [&](Context& context) {
        return CreateBitmap(width, height, 1, context.monochrome() ? 1 : screenDepth(), nullptr);
    });
}

size_t GetBitmapBits(HBITMAP bitmap, std::span<uint8_t> bits)
{
    const auto surface = bitmaps().find(bitmap);
    if (!surface || !surface->monochrome)
        return 0;
    const size_t stride = planeStride(surface->width);
    // Never writes beyond the caller's span, which may end in the middle of a row.
    const size_t count = std::min(bits.size(), stride * surface->height);
    for (size_t index = 0; index < count; ++index) {
        const Pixel* row = surface->row(static_cast<int>(index / stride));
        // For a width of 10 the stride is 2, so byte 3 is row 1 from column 8. It takes columns 8
        // and 9 into its two highest bits and leaves the padding 0.
        const int left = static_cast<int>(index % stride) * 8;
        bits[index] = 0;
        for (int x = left; x < std::min(left + 8, surface->width); ++x)
            bits[index] |= (row[x] != 0) << (7 - x % 8);
    }
    return count;
}

bool PatBlt(HDC dc, int x, int y, int width, int height, uint32_t operation)
{
    const RasterTable table = tableOf(operation);
    // There is no source to read here, so an operation that depends on one fails before anything
    // is drawn.
    return !usesSource(table) && draw(dc, [&](Canvas& canvas) {
        canvas.fill(blockAt(canvas.state(), x, y, width, height), brushInk(canvas, table));
    });
}

bool BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            uint32_t operation)
{
    // Decided before the source is looked up, so `source` may be null or stale for such
    // operations.
    if (!usesSource(tableOf(operation)))
        return PatBlt(dc, x, y, width, height, operation);
    Context* from = findContext(source);
    return from && draw(dc, [&](Canvas& canvas) {
               const Box block = blockAt(from->state, sourceX, sourceY, width, height);
               // `transfer` reads from the source's surface, so the context's origin is added to
               // its pixels; the target stays relative to its own origin.
               const Spot start{block.left + from->origin().x, block.top + from->origin().y};
               transfer(canvas, blockAt(canvas.state(), x, y, width, height), *from, start,
                        tableOf(operation));
           });
}

SIZE qv::bitmapSize(HBITMAP bitmap)
{
    const auto surface = bitmaps().find(bitmap);
    return surface ? makeSize(surface->width, surface->height) : SIZE{};
}

bool qv::drawBitmap(HDC dc, int x, int y, HBITMAP bitmap, uint32_t operation)
{
    const SIZE size = bitmapSize(bitmap);
    // A width of 0 can only mean a stale handle. The temporary context lives until the whole
    // expression ends, and so through the transfer.
    return size.width != 0 &&
           BitBlt(dc, x, y, size.width, size.height, BitmapContext(bitmap), 0, 0, operation);
}
