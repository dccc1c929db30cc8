/*
 * Knows how each kind of scan lays out its lines and turns them into image lines. isConvertible()
 * has to accept a layout before the other functions are used with it, as they index the lines
 * without checks of their own. Kinds with a line buffer are rearranged from the driver's planes,
 * the others already lie in the image and are at most calibrated. For the three-pass kinds a line
 * is completed over several calls, one for each pass.
 */
#include "acquisition/frontends/scan/line_conversion.h"

#include <algorithm>

namespace qv::scan {
namespace {

size_t width(const ScanLayout& layout)
{
    return static_cast<size_t>(layout.width);
}

// One bit a pixel, rounded up to whole bytes: 10 pixels take 2.
size_t bitPlaneBytes(const ScanLayout& layout)
{
    return (width(layout) + 7) / 8;
}

uint8_t bitAt(std::span<const uint8_t> plane, size_t i)
{
    // The highest bit is the leftmost pixel, so pixel 10 is bit 5 of byte 1.
    return static_cast<uint8_t>((plane[i / 8] >> (7 - i % 8)) & 1U);
}

/// The bytes that a driver line must hold for the kind's conversion.
size_t neededBytes(const ScanLayout& layout)
{
    switch (layout.kind) {
    case SCANKIND_RGB:
        return 3 * width(layout);
    case SCANKIND_RGB1:
        return 3 * bitPlaneBytes(layout);
    case SCANKIND_RGB3PASS:
        return width(layout);
    case SCANKIND_RGB1_3PASS:
        return bitPlaneBytes(layout);
    default:
        return 0;
    }
}

} // namespace

PixelType imageTypeOf(int kind)
{
    switch (kind) {
    case SCANKIND_BILEVEL:
        return IMT_BILEVEL;
    case SCANKIND_RGB:
    case SCANKIND_RGB3PASS:
        return IMT_RGB;
    case SCANKIND_RGB1:
    case SCANKIND_RGB1_3PASS:
        return IMT_PALETTE;
    default:
        return IMT_GRAY;
    }
}

int calibrationPlanes(int kind)
{
    return kind == SCANKIND_GRAY ? 1 : kind == SCANKIND_RGB || kind == SCANKIND_RGB3PASS ? 3 : 0;
}

size_t imageLineBytes(const ScanLayout& layout)
{
    return lineBytes(imageTypeOf(layout.kind), layout.width);
}

bool hasLineBuffer(int kind)
{
    // Relies on the kinds that are read straight into the image being numbered below SCANKIND_RGB.
    return kind >= SCANKIND_RGB;
}

bool isConvertible(const ScanLayout& layout)
{
    if (layout.kind < SCANKIND_GRAY || layout.kind > SCANKIND_RGB1_3PASS || layout.bytesPerLine < 0)
        return false;
    const auto bytes = static_cast<size_t>(layout.bytesPerLine);
    // Here the driver writes into the image line itself, so its line must not be longer than that.
    if (!hasLineBuffer(layout.kind))
        return bytes <= imageLineBytes(layout);
    // The pass selects the colour within a pixel, so a fourth pass would write into the next
    // pixel.
    const bool threePass = layout.kind == SCANKIND_RGB3PASS || layout.kind == SCANKIND_RGB1_3PASS;
    return bytes >= neededBytes(layout) && (!threePass || layout.passes <= 3);
}

void convertLine(const ScanLayout& layout, int pass, std::span<const uint8_t> driverLine,
                 std::span<uint8_t> line, const CalibrationTable* table)
{
    const size_t w = width(layout);
    // The table holds 256 entries for each plane, one plane after the other: value 10 of plane 2
    // is entry 522. Without a table the value passes unchanged.
    const auto through = [&](size_t plane, uint8_t value) {
        return table ? (*table)[256 * plane + value] : value;
    };
    switch (layout.kind) {
    case SCANKIND_GRAY:
        if (table)
            for (size_t i = 0; i < w; ++i)
                line[i] = through(0, line[i]);
        return;
    // The driver line holds a whole line of each colour in turn, the image line the three colours
    // of each pixel together.
    case SCANKIND_RGB:
        for (size_t i = 0; i < w; ++i)
            for (size_t c = 0; c < 3; ++c)
                line[3 * i + c] = through(c, driverLine[c * w + i]);
        return;
    case SCANKIND_RGB1: {
        const size_t plane = bitPlaneBytes(layout);
        // The three planes become bits 0, 1 and 2 of a palette index: bits 1, 0 and 1 give 5.
        for (size_t i = 0; i < w; ++i)
            line[i] = static_cast<uint8_t>(bitAt(driverLine, i) | bitAt(driverLine.subspan(plane), i) << 1 |
                                           bitAt(driverLine.subspan(2 * plane), i) << 2);
        return;
    }
    case SCANKIND_RGB3PASS: {
        const auto p = static_cast<size_t>(pass);
        for (size_t i = 0; i < w; ++i)
            line[3 * i + p] = through(p, driverLine[i]);
        return;
    }
    case SCANKIND_RGB1_3PASS:
        // The first pass overwrites what the line held, and the later ones add their bit to it, so
        // pass 0 must come first.
        for (size_t i = 0; i < w; ++i)
            line[i] = static_cast<uint8_t>(pass == 0 ? bitAt(driverLine, i)
                                                     : line[i] | bitAt(driverLine, i) << pass);
        return;
    default:
        return;
    }
}

void whitenLine(const ScanLayout& layout, int pass, std::span<uint8_t> line)
{
    const size_t w = width(layout);
    switch (layout.kind) {
    case SCANKIND_RGB1:
        // Index 7 has all three colour bits set.
        std::fill_n(line.begin(), w, uint8_t{7});
        return;
    case SCANKIND_RGB3PASS:
        // Only the colour of this pass is filled, so the colours read in earlier passes remain.
        for (size_t i = 0; i < w; ++i)
            line[3 * i + static_cast<size_t>(pass)] = 255;
        return;
    case SCANKIND_RGB1_3PASS:
        for (size_t i = 0; i < w; ++i)
            line[i] = static_cast<uint8_t>(line[i] | 1U << pass);
        return;
    default:
        std::fill_n(line.begin(), imageLineBytes(layout), uint8_t{255});
    }
}

} // namespace qv::scan
