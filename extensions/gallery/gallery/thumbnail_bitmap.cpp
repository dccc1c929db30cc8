/*
 * Turns top-down RGB rows into a bitmap compatible with the window's screen, by mapping each row
 * to palette indices and handing them to GDI as an 8-bit DIB. An empty bitmap is returned for bad
 * sizes, too few pixels or a failed GDI step.
 */
#include "extensions/gallery/gallery/thumbnail_bitmap.h"

#include "extensions/gallery/gallery/drawing_tools.h"
#include "imaging/tovconv/tovconv.h"
#include "platform/gdi/context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/palette.h"
#include "platform/user/paint.h"

#include <memory>
#include <vector>

namespace qv::gallery {

OwnedBitmap thumbnailBitmap(HWND window, int width, int height, std::span<const Rgb> pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height))
        return {};
    const WindowContext screen(window);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // would give a monochrome result.
    OwnedBitmap bitmap(CreateCompatibleBitmap(screen, width, height));
    const OwnedContext memory(CreateCompatibleDC(screen));
    if (!bitmap || !memory)
        return {};
    const HPALETTE previous = SelectPalette(memory.get(), tools().palette.get(), false);
    RealizePalette(memory.get());

    // Each row mapped to palette indices, stored from the bottom up as the DIB wants them.
    const size_t stride = dibStride(width, 8);
    std::vector<uint8_t> indices(stride * size_t(height));
    std::vector<uint8_t> mapper(mapperStateBytes(size_t(width)));
    for (int y = 0; y < height; ++y) {
        TOVMCOLORLINE(mapper.data(), pixels.data() + size_t(y) * size_t(width), uint16_t(width));
        // Row 0 of a picture three rows high goes to offset 2 * stride, the last row stored.
        std::copy_n(mapper.begin(), width, indices.begin() + ptrdiff_t(size_t(height - 1 - y) * stride));
    }
    const auto header = std::make_unique<BITMAPINFO>();
    header->bmiHeader.biWidth = width;
    header->bmiHeader.biHeight = height;
    header->bmiHeader.biBitCount = 8;
    // With DIB_PAL_COLORS the table holds indices into the selected palette, so this identity
    // table makes pixel value i mean palette entry i.
    for (uint16_t i = 0; i < 256; ++i)
        header->bmiIndices[i] = i;
    const int rows =
        SetDIBits(memory.get(), bitmap.get(), 0, height, indices.data(), header.get(), DIB_PAL_COLORS);
    SelectPalette(memory.get(), previous, false);
    return rows == height ? std::move(bitmap) : OwnedBitmap{};
}

} // namespace qv::gallery
