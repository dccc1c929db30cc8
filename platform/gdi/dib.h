// Device-independent bitmaps: of 1, 4, 8 or 24 bits (blue first), with rows padded to 32 bits and stored
// from the bottom up; or of 8 bits in runs, whose bytes `biSizeImage` counts.
#pragma once

#include "platform/gdi/types.h"

inline constexpr uint32_t BI_RGB = 0;
inline constexpr uint32_t BI_RLE8 = 1;

inline constexpr int DIB_RGB_COLORS = 0;
inline constexpr int DIB_PAL_COLORS = 1; ///< the table holds 16-bit indices into the context's palette

struct BITMAPINFOHEADER {
    uint32_t biSize = sizeof(BITMAPINFOHEADER);
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = BI_RGB;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0; ///< 0 for as many as the depth has
    uint32_t biClrImportant = 0;
};

struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
};

/// A header with room for the longest table. Only the entries in use are read.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    union {
        RGBQUAD bmiColors[256] = {};
        uint16_t bmiIndices[256];
    };
};

/// Shows the block of the DIB whose lower left pixel is (sourceX, sourceY), counted from the bottom, with
/// its top left at (x, y). `bits` holds `scanCount` rows from row `firstScan` up. Sizes are in pixels, and
/// what lies outside those rows or the DIB's width is left out. Answers `scanCount`, 0 for a bad header.
QV_PLATFORM int SetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                                  int firstScan, int scanCount, const void* bits, const BITMAPINFO* info,
                                  int usage);

/// Copies rows of a bitmap, counted from the bottom, as a DIB of the depth that the header asks for, or of
/// the bitmap's own for 0. Indices are of the nearest colours: of the context's palette with
/// `DIB_PAL_COLORS`, else of the table that the header receives. Null bits fill in only the header and the
/// table. Answers the number of rows, 0 on failure.
QV_PLATFORM int GetDIBits(HDC dc, HBITMAP bitmap, int firstScan, int scanCount, void* bits, BITMAPINFO* info,
                          int usage);
/// Sets rows of a bitmap from a DIB, as `SetDIBitsToDevice` shows them with the context's palette.
QV_PLATFORM int SetDIBits(HDC dc, HBITMAP bitmap, int firstScan, int scanCount, const void* bits,
                          const BITMAPINFO* info, int usage);

namespace qv {

/// The bytes in one row of a DIB.
constexpr size_t dibStride(int width, int bitsPerPixel)
{
    return (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

} // namespace qv
