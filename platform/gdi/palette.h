// Logical palettes. The frame buffer holds colours, not indices, so what was drawn through one palette
// keeps its look when another is realised.
#pragma once

#include "platform/gdi/types.h"

#include <span>

inline constexpr uint8_t PC_RESERVED = 0x01;
/// The entry's red and green bytes are the low and high byte of an index into the system palette.
inline constexpr uint8_t PC_EXPLICIT = 0x02;
inline constexpr uint8_t PC_NOCOLLAPSE = 0x04;

struct PALETTEENTRY {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;

    constexpr bool operator==(const PALETTEENTRY&) const = default;
};

/// No handle for no entries or more than 256.
QV_PLATFORM HPALETTE CreatePalette(std::span<const PALETTEENTRY> entries);
/// Copies entries from `first` on; answers how many.
QV_PLATFORM int GetPaletteEntries(HPALETTE palette, int first, std::span<PALETTEENTRY> entries);

/// Answers the palette that was selected before.
QV_PLATFORM HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool background);
/// Enters the selected palette into the system palette of an 8-bit screen: a foreground palette replaces
/// all but the 20 fixed colours, a background palette takes free entries. Answers how many changed.
QV_PLATFORM int RealizePalette(HDC dc);
/// As `GetPaletteEntries`; there are 16 entries at depth 4, 256 at depth 8 and none above.
QV_PLATFORM int GetSystemPaletteEntries(HDC dc, int first, std::span<PALETTEENTRY> entries);

/// The entry whose colour is nearest, counting an explicit entry as the colour it refers to; 0 for a stale
/// handle.
QV_PLATFORM int GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);

/// The colour that drawing with this one really gives.
QV_PLATFORM COLORREF GetNearestColor(HDC dc, COLORREF colour);

namespace qv {

/// A palette that behaves as a stock object does, for a library that has no moment at which to delete it.
QV_PLATFORM HPALETTE stockPalette(std::span<const PALETTEENTRY> entries);

} // namespace qv
