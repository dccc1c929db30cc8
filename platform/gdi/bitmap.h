// Bitmaps, which are monochrome or in colour, and block transfers.
#pragma once

#include "platform/gdi/context.h"
#include "platform/gdi/objects.h"

#include <span>

/// A bitmap of 1 bit per pixel, or in colour for any other depth; black when `bits` is null. Bits are
/// given for monochrome only: rows from the top, padded to 16 bits, the high bit leftmost, 1 for white.
QV_PLATFORM HBITMAP CreateBitmap(int width, int height, int planes, int bitsPerPixel, const void* bits);
/// Monochrome when `dc` is a memory context that holds a monochrome bitmap, else in colour.
QV_PLATFORM HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
/// Copies a monochrome bitmap's bits, laid out as for `CreateBitmap`; answers the number of bytes.
QV_PLATFORM size_t GetBitmapBits(HBITMAP bitmap, std::span<uint8_t> bits);

/// Bits 16 to 23 of a raster operation are a truth table indexed by brush * 4 + source * 2 + destination,
/// and all 256 work.
inline constexpr uint32_t BLACKNESS = 0x000000;
inline constexpr uint32_t NOTSRCCOPY = 0x330000;
inline constexpr uint32_t DSTINVERT = 0x550000;
inline constexpr uint32_t PATINVERT = 0x5A0000;
inline constexpr uint32_t SRCINVERT = 0x660000;
inline constexpr uint32_t SRCAND = 0x880000;
inline constexpr uint32_t MERGEPAINT = 0xBB0000;
inline constexpr uint32_t SRCCOPY = 0xCC0000;
inline constexpr uint32_t SRCPAINT = 0xEE0000;
inline constexpr uint32_t PATCOPY = 0xF00000;
inline constexpr uint32_t WHITENESS = 0xFF0000;

/// A raster operation of the selected brush and the destination.
QV_PLATFORM bool PatBlt(HDC dc, int x, int y, int width, int height, uint32_t operation);

/// The two blocks may overlap; what lies outside the source's bitmap or the screen is left out. From
/// monochrome to colour, 0 becomes the destination's text colour and 1 its background colour; from colour
/// to monochrome, the source's background colour becomes 1 and all else 0.
QV_PLATFORM bool BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                        uint32_t operation);

namespace qv {

/// All zero for a stale handle.
QV_PLATFORM SIZE bitmapSize(HBITMAP bitmap);

/// Transfers a whole bitmap.
QV_PLATFORM bool drawBitmap(HDC dc, int x, int y, HBITMAP bitmap, uint32_t operation = SRCCOPY);

/// A memory context on a bitmap that the caller owns.
class [[nodiscard]] BitmapContext {
public:
    explicit BitmapContext(HBITMAP bitmap) : dc_(CreateCompatibleDC({})) { SelectObject(dc_.get(), bitmap); }

    operator HDC() const { return dc_.get(); }

private:
    OwnedContext dc_;
};

} // namespace qv
