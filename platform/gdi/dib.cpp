/*
 * Draws a device-independent bitmap on a context, clipped to the scans supplied. Run-length data
 * is first decoded to plain rows of 8 bits, so that the drawing code meets one layout. Colour
 * table entries are resolved for the context once, then each visible run is expanded straight into
 * the surface. Pixels of 24 bits have no table and are reduced after expansion when the context
 * shows fewer colours.
 */
#include "platform/gdi/dib.h"

#include "platform/gdi/internal/canvas.h"
#include "platform/gdi/internal/colours.h"

#include <array>
#include <bit>
#include <cstring>

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr int kTrueColour = 24;

using ColourTable = std::array<Pixel, kSystemPaletteSize>;

// Only positive heights pass, so rows are known to run from the bottom up. Runs also need
// `biSizeImage`, the one measure of how long their data is. Headers larger than this structure are
// accepted.
bool isSound(const BITMAPINFOHEADER& header)
{
    const int depth = header.biBitCount;
    if (header.biCompression == BI_RLE8)
        return header.biSize >= sizeof header && header.biWidth > 0 && header.biHeight > 0 && depth == 8 &&
               header.biSizeImage > 0;
    return header.biSize >= sizeof header && header.biWidth > 0 && header.biHeight > 0 &&
           header.biCompression == BI_RGB && (depth == 1 || depth == 4 || depth == 8 || depth == kTrueColour);
}

/// Rows of 8 bits from runs: a count and an index, or 0 and an escape: 0 ends a row, 1 the bitmap, 2 moves
/// right and up by the next two bytes, more is that many indices as they stand, padded to 16 bits.
std::vector<uint8_t> decodeRuns(std::span<const uint8_t> runs, int width, int height)
{
    const size_t stride = dibStride(width, 8);
    // Starts as zeros, so pixels that the runs skip or never reach keep index 0.
    std::vector<uint8_t> rows(stride * height);
    int x = 0;
    int y = 0;
    // Drops what falls beyond the row or the last row, so a run that is too long does not spill
    // into the next row.
    const auto put = [&](uint8_t index) {
        if (x < width && y < height)
            rows[y * stride + x++] = index;
    };
    // Each step needs two bytes. The bytes 3, 7, 0, 0, 0, 1 put index 7 three times, end the row
    // and then end the bitmap.
    for (size_t at = 0; at + 1 < runs.size() && y < height;) {
        const uint8_t count = runs[at++];
        const uint8_t value = runs[at++];
        if (count > 0) {
            for (int done = 0; done < count && x < width; ++done)
                put(value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 1 >= runs.size())
                break;
            // Held to the edges, where `put` ignores further indices until a new row begins; a `y`
            // at the height ends the loop.
            x = std::min(x + runs[at++], width);
            y = std::min(y + runs[at++], height);
        } else {
            // Data that breaks off early gives only the indices that are there.
            const size_t length = std::min<size_t>(value, runs.size() - at);
            for (const uint8_t index : runs.subspan(at, length))
                put(index);
            // An odd length is followed by a padding byte: three indices advance by four.
            at += length + (length & 1);
        }
    }
    return rows;
}

bool showsAllColours(const Context& context)
{
    return context.depth() >= kTrueColour;
}

Pixel reduced(const Context& context, Pixel pixel)
{
    // `PALETTERGB(0, 0, 0)` adds only its marker, which asks for a match in the palette instead of
    // the plain colour.
    return context.resolve(PALETTERGB(0, 0, 0) | colourOf(pixel));
}

/// The table follows the header and may be shorter than a `BITMAPINFO`'s, so it is read as bytes.
ColourTable readTable(const Context& context, const BITMAPINFOHEADER& header, const uint8_t* entries,
                      int usage)
{
    // Entries beyond `count` stay 0, so an index without a colour of its own shows black.
    ColourTable table{};
    const uint32_t most = header.biBitCount == kTrueColour ? 0 : 1U << header.biBitCount;
    // A count of 0 means the full table. Larger counts are cut to what the depth can index, 16 for
    // 4 bits, so the array is never overrun.
    const uint32_t count = header.biClrUsed == 0 ? most : std::min(header.biClrUsed, most);
    const bool exact = showsAllColours(context);
    for (size_t index = 0; index < count; ++index) {
        if (usage == DIB_PAL_COLORS) {
            uint16_t entry = 0;
            // Copied bytewise, as the entries need not be aligned for a 16-bit read.
            std::memcpy(&entry, entries + index * sizeof entry, sizeof entry);
            table[index] = context.resolve(PALETTEINDEX(entry));
        } else {
            const uint8_t* quad = entries + index * sizeof(RGBQUAD);
            // An entry stores blue first, then green and red.
            const Pixel pixel = makePixel(quad[2], quad[1], quad[0]);
            table[index] = exact ? pixel : reduced(context, pixel);
        }
    }
    return table;
}

// The run must hold at least one pixel, since the last is treated apart.
void expandTriples(std::span<Pixel> run, const uint8_t* triples)
{
    // Three bytes are a pixel as they stand, so one load serves; only the last must not read beyond them.
    static_assert(std::endian::native == std::endian::little);
#pragma GCC unroll 8
    for (Pixel& pixel : run.first(run.size() - 1)) {
        Pixel word = 0;
        std::memcpy(&word, triples, sizeof word);
        // The load also brings in the first byte of the next pixel, which the mask removes.
        pixel = word & kWhitePixel;
        triples += 3;
    }
    run.back() = makePixel(triples[2], triples[1], triples[0]);
}

template <int kBits>
void expandIndices(std::span<Pixel> run, const uint8_t* row, size_t column, const ColourTable& table)
{
    for (Pixel& pixel : run) {
        // With 4 bits, column 3 starts at bit 12: byte 1, shifted by 8 - 4 - 4 = 0, the low half.
        // Column 2 is shifted by 4 and takes the high half, so the leftmost pixel lies in the
        // highest bits.
        const size_t bit = column++ * kBits;
        pixel = table[row[bit / 8] >> (8 - kBits - bit % 8) & ((1 << kBits) - 1)];
    }
}

void expand(std::span<Pixel> run, const uint8_t* row, size_t column, int depth, const ColourTable& table)
{
    switch (depth) {
    case 1:
        return expandIndices<1>(run, row, column, table);
    case 4:
        return expandIndices<4>(run, row, column, table);
    case 8:
        return expandIndices<8>(run, row, column, table);
    default:
        return expandTriples(run, row + column * 3);
    }
}

} // namespace

int SetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int firstScan,
                      int scanCount, const void* bits, const BITMAPINFO* info, int usage)
{
    BITMAPINFOHEADER header;
    if (info)
        std::memcpy(&header, static_cast<const void*>(info), sizeof header);
    if (!bits || !isSound(header) || firstScan < 0 || scanCount <= 0)
        return 0;

    std::vector<uint8_t> decoded;
    if (header.biCompression == BI_RLE8) {
        decoded = unlessOutOfMemory([&] {
            return decodeRuns({static_cast<const uint8_t*>(bits), header.biSizeImage}, header.biWidth,
                              header.biHeight);
        });
        // A sound header has at least one row, so an empty result can only mean that memory ran
        // out.
        if (decoded.empty())
            return 0;
        bits = decoded.data();
    }

    const bool drawn = draw(dc, [&](Canvas& canvas) {
        // Only the corner is in logical units; `width` and `height` count pixels in either mapping
        // mode.
        const Spot corner = canvas.state().toPixels(x, y);
        const int64_t left = int64_t{corner.x} - sourceX;
        // The pixel row just below the first scan supplied. With the corner at 10, a height of 20
        // and both `sourceY` and `firstScan` 0 it is 30, so scan 0 lands on row 29; a `firstScan`
        // of 5 moves it up to 25.
        const int64_t bottom = int64_t{corner.y} + height + sourceY - firstScan;
        canvas.clipTo(boxOf(rectAt(corner.x, corner.y, width, height)));
        // Confines the runs to the scans supplied, which keeps the row number computed below
        // within 0 to `scanCount` - 1.
        canvas.clipTo(boxOf(makeRect(left, bottom - scanCount, left + header.biWidth, bottom)));

        const Context& context = canvas.context();
        // The table is found by the size the header states, so it is also right behind a larger
        // header.
        const ColourTable table =
            readTable(context, header, reinterpret_cast<const uint8_t*>(info) + header.biSize, usage);
        const size_t stride = dibStride(header.biWidth, header.biBitCount);
        // Smaller depths were already reduced in their table; true colour has none and must be
        // reduced pixel by pixel.
        const bool reduce = header.biBitCount == kTrueColour && !showsAllColours(context);
        canvas.forEachRun(canvas.bounds(), [&](std::span<Pixel> run, int runX, int runY) {
            // Scans are stored from the bottom up, so the lowest pixel row, `bottom` - 1, reads
            // row 0.
            const uint8_t* row = static_cast<const uint8_t*>(bits) + (bottom - 1 - runY) * stride;
            expand(run, row, runX - left, header.biBitCount, table);
            if (reduce)
                std::ranges::transform(run, run.begin(),
                                       [&](Pixel pixel) { return reduced(context, pixel); });
        });
    });
    // Answers the scans handed in, even when clipping left some of them out.
    return drawn ? scanCount : 0;
}
