/*
 * Works out how the rows of a scanned image are laid out and turns each into a line of the
 * program's own image. The layout is filled first, by setLines from known sample sizes or by
 * describeBitmap from a native bitmap's header, which calls setLines itself. convertLine then
 * relies on that layout for every row and does not check lengths. The checks are made beforehand:
 * describeBitmap compares the block with its header, and stripRows compares a memory strip with
 * its buffer. Nothing is kept between calls; all state is in the layout and palette passed in.
 */
#include "acquisition/twain/transfer_lines.h"
#include "platform/gdi/dib.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qv::pellway {
namespace {

// Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
size_t rounded4(size_t bytes)
{
    return (bytes + 3) / 4 * 4;
}

/// The samples of one row, `bits` each, most significant bit first, scaled into bytes.
void spreadSamples(const uint8_t* from, size_t count, int bits, uint8_t* to)
{
    for (size_t i = 0; i < count; ++i) {
        // Samples follow each other without gaps and may cross a byte, so each is collected bit by
        // bit. With 2 bits, the byte 0xB0 starts with 2 and 3, which become 128 and 192.
        const size_t bit = i * static_cast<size_t>(bits);
        uint32_t value = 0;
        for (int b = 0; b < bits; ++b)
            value =
                value << 1 |
                ((from[(bit + static_cast<size_t>(b)) / 8] >> (7 - (bit + static_cast<size_t>(b)) % 8)) & 1U);
        to[i] = static_cast<uint8_t>(value << (8 - bits));
    }
}

uint8_t flavoured(uint8_t byte, const Layout& layout)
{
    // Inverts the whole byte before samples are cut out of it, which works alike for samples of 1,
    // 4 and 8 bits.
    return layout.invert ? static_cast<uint8_t>(~byte) : byte;
}

/// The colour table of a native bitmap into the image's palette; whether its colours are all grays.
bool paletteOfBitmap(const uint8_t* colours, size_t count, Palette768& palette)
{
    bool grays = true;
    for (size_t i = 0; i < count && i < 256; ++i) {
        // The table stores blue, green, red and an unused byte; the palette wants red first.
        palette[i] = {colours[4 * i + 2], colours[4 * i + 1], colours[4 * i]};
        // One entry with unequal parts makes the answer false for good. An empty table gives true.
        grays = grays && palette[i].red == palette[i].green && palette[i].green == palette[i].blue;
    }
    return grays;
}

} // namespace

/// The bytes that one row of the source holds at least.
size_t rowBytes(const Layout& layout)
{
    // Rounded up to whole bytes but without the padding to 4: ten 8-bit grays give 10, nine 1-bit
    // pixels give 2.
    return (static_cast<size_t>(layout.width) * static_cast<size_t>(layout.samples * layout.bits) + 7) / 8;
}

void convertLine(const Layout& layout, const uint8_t* from, uint8_t* to, const Table* table)
{
    const auto width = static_cast<size_t>(layout.width);
    switch (layout.kind) {
    case Kind::Bilevel:
        // Copies only the bytes that the image's line has, so the padding of the source row is
        // left out.
        for (size_t i = 0; i < layout.imageLine; ++i)
            to[i] = flavoured(from[i], layout);
        return;
    case Kind::Gray:
        if (layout.bits == 8) {
            for (size_t i = 0; i < width; ++i)
                to[i] = flavoured(from[i], layout);
        } else if (layout.bits == 4) {
            // The first pixel is in the high half of the byte, and values are scaled by 16: 0x9C
            // gives 144 and 192.
            for (size_t i = 0; i < width; ++i)
                to[i] = static_cast<uint8_t>(((flavoured(from[i / 2], layout) >> (i % 2 ? 0 : 4)) & 15) * 16);
        } else {
            spreadSamples(from, width, layout.bits, to);
        }
        // Runs after unpacking because the table is indexed by full bytes, whatever the source's
        // sample size.
        if (table)
            for (size_t i = 0; i < width; ++i)
                to[i] = (*table)[to[i]];
        return;
    case Kind::Palette:
        if (layout.samples == 3) { // three 1-bit samples: the first, red, is bit 0 of the index
            for (size_t i = 0; i < width; ++i) {
                uint8_t index = 0;
                for (size_t c = 0; c < 3; ++c) {
                    // Pixels are packed at 3 bits, so the third one uses bits 6, 7 and 8 and
                    // crosses into the next byte. Sample bits 1, 0, 1 give index 1 + 4 = 5.
                    const size_t bit = 3 * i + c;
                    index = static_cast<uint8_t>(
                        index | ((flavoured(from[bit / 8], layout) >> (7 - bit % 8)) & 1U) << c);
                }
                to[i] = index;
            }
        } else if (layout.bits == 8) {
            std::memcpy(to, from, width);
        } else { // indices of 1 or 4 bits, as the bitmap's header says
            for (size_t i = 0; i < width; ++i) {
                const size_t bit = i * static_cast<size_t>(layout.bits);
                // Indices of 1 or 4 bits never cross a byte. For the second 4-bit pixel, bit is 4
                // and the shift 0, which takes the low half.
                to[i] =
                    static_cast<uint8_t>((flavoured(from[bit / 8], layout) >> (8 - layout.bits - bit % 8)) &
                                         ((1U << layout.bits) - 1));
            }
        }
        return;
    case Kind::Rgb:
        if (layout.bits != 8)
            spreadSamples(from, 3 * width, layout.bits, to);
        else if (layout.native)
            for (size_t i = 0; i < width; ++i) {
                // Native bitmaps store blue first, so the outer bytes change places; memory strips
                // are copied in the order they come.
                to[3 * i] = from[3 * i + 2];
                to[3 * i + 1] = from[3 * i + 1];
                to[3 * i + 2] = from[3 * i];
            }
        else
            std::memcpy(to, from, 3 * width);
        if (table)
            for (size_t i = 0; i < 3 * width; ++i)
                to[i] = (*table)[256 * (i % 3) + to[i]];
        return;
    }
}

void setLines(Layout& layout)
{
    // imageLine is the length in the program's image and sourceLine that in the source, padded to
    // 4 bytes. Eleven pixels of three 1-bit samples are 33 bits, so 8 source bytes but 11 in the
    // image. Only gray and RGB set planes, and so only they get a calibration table.
    const auto width = static_cast<size_t>(layout.width);
    const auto bits = static_cast<size_t>(layout.bits);
    switch (layout.kind) {
    case Kind::Bilevel:
        layout.imageLine = (width + 7) / 8;
        layout.sourceLine = rounded4(layout.imageLine);
        return;
    case Kind::Gray:
        layout.imageLine = width;
        layout.sourceLine = bits == 8 ? rounded4(width) : (width * bits + 31) / 32 * 4;
        layout.planes = 1;
        return;
    case Kind::Palette:
        layout.imageLine = width;
        layout.sourceLine = layout.samples == 3 ? (width * 3 + 31) / 32 * 4 : (width * bits + 31) / 32 * 4;
        return;
    case Kind::Rgb:
        layout.imageLine = 3 * width;
        layout.sourceLine = bits == 8 ? rounded4(3 * width) : (3 * width * bits + 31) / 32 * 4;
        layout.planes = 3;
        return;
    }
}

Bitmap describeBitmap(std::span<const uint8_t> block, Layout& layout, Palette768& palette)
{
    // On an error the layout may be partly changed already, so the caller must not use it then.
    BITMAPINFOHEADER header;
    if (block.size() < 12)
        return {10};
    std::memcpy(&header, block.data(), std::min(sizeof header, block.size()));
    const bool core = header.biSize == 12;
    if (core) {
        // The core header has 16-bit fields after its size: width, height, planes and bits. The
        // planes are not used.
        int16_t size[4];
        std::memcpy(size, block.data() + 4, sizeof size);
        header.biWidth = size[0];
        header.biHeight = size[1];
        header.biBitCount = static_cast<uint16_t>(size[3]);
    } else if (header.biSize < sizeof header || block.size() < header.biSize) {
        return {10};
    }
    // A colour count of 0 means the full table for the bit depth, 16 entries for 4 bits. A core
    // header has no such field and takes the same way.
    const size_t colours = !core && header.biClrUsed ? header.biClrUsed
                           : header.biBitCount == 1  ? 2
                           : header.biBitCount == 4  ? 16
                           : header.biBitCount == 8  ? 256
                                                     : 0;
    if (header.biHeight < 0 || header.biWidth <= 0 || colours > 256 ||
        (header.biBitCount != 1 && header.biBitCount != 4 && header.biBitCount != 8 &&
         header.biBitCount != 24))
        return {10};
    if (header.biWidth > kMaximumWidth)
        return {6};
    layout.width = header.biWidth;
    layout.height = header.biHeight;
    layout.bits = header.biBitCount;
    const size_t entry = core ? 3 : 4;
    const uint8_t* table = block.data() + header.biSize;
    const size_t stride = (static_cast<size_t>(layout.width) * layout.bits + 31) / 32 * 4;
    // Header, table and rows must all be in the block before any of them is read: for 10 by 3
    // pixels of 8 bits, 40 + 1024 + 3 * 12 = 1100 bytes.
    if (block.size() < header.biSize + colours * entry + stride * static_cast<size_t>(layout.height))
        return {10};
    // Brings the three-byte entries of a core header to the four-byte form that paletteOfBitmap
    // reads; the fourth byte stays 0.
    std::vector<uint8_t> quads(4 * colours);
    for (size_t i = 0; i < colours; ++i)
        std::memcpy(&quads[4 * i], table + i * entry, 3);
    const bool grays = paletteOfBitmap(quads.data(), colours, palette);
    if (layout.bits == 24)
        layout.kind = Kind::Rgb;
    else if ((colours == 2 || colours == 256) && grays && layout.bits != 4)
        layout.kind = colours == 2 ? Kind::Bilevel : Kind::Gray;
    else
        layout.kind = Kind::Palette;
    layout.samples = layout.kind == Kind::Rgb ? 3 : 1;
    // The 24 bits of a pixel become 8 for each of three samples, as setLines and convertLine
    // expect. The stride was worked out before this from the full 24.
    if (layout.kind == Kind::Rgb)
        layout.bits = 8; // of each sample
    setLines(layout);
    // Rows are later stepped through with the same length that the size check used.
    layout.sourceLine = stride;
    return {0, header.biSize + colours * entry};
}

std::optional<size_t> stripRows(const TW_IMAGEMEMXFER& strip, const Layout& layout, size_t bufferBytes)
{
    // A row must hold the image's width and fit the buffer; a length of 0 would also divide by
    // zero below.
    if (strip.BytesPerRow == 0 || strip.BytesPerRow < rowBytes(layout) || strip.BytesPerRow > bufferBytes)
        return std::nullopt;
    // The written count is capped at the buffer, so rows past its end are never counted, and a
    // part row at the end is dropped.
    const size_t rows = std::min<size_t>(strip.BytesWritten, bufferBytes) / strip.BytesPerRow;
    return rows ? std::optional(rows) : std::nullopt;
}

} // namespace qv::pellway
