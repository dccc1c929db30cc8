#pragma once

#include "platform/gdi/rect.h"
#include "platform/gdi/types.h"

#include <vector>

namespace qv::gdi {

/// 0x00RRGGBB
using Pixel = uint32_t;

inline constexpr Pixel kWhitePixel = 0xFFFFFF;

constexpr Pixel makePixel(uint8_t red, uint8_t green, uint8_t blue)
{
    return Pixel{red} << 16 | Pixel{green} << 8 | blue;
}

constexpr Pixel pixelOf(COLORREF colour)
{
    return makePixel(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

constexpr COLORREF colourOf(Pixel pixel)
{
    return RGB(uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel));
}

/// The pixels of the screen or of a bitmap. A monochrome surface holds only black and white.
struct Surface {
    Surface(int width, int height, bool monochrome)
        : width(width), height(height), monochrome(monochrome), pixels(size_t(width) * height)
    {
    }

    Pixel* row(int y) { return pixels.data() + size_t(y) * width; }
    const Pixel* row(int y) const { return pixels.data() + size_t(y) * width; }
    RECT bounds() const { return makeRect(0, 0, width, height); }

    int width;
    int height;
    bool monochrome;
    std::vector<Pixel> pixels;
};

/// A copy of a part, which lies within the surface.
Surface copyOf(const Surface& surface, const RECT& part);

Surface& screenSurface();
void noteScreenChange(const RECT& rect);
/// Differs after every `invalidateScreenViews`.
uint64_t screenViewGeneration();

} // namespace qv::gdi
