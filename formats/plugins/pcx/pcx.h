// What the PCX reader and writer share.
#pragma once

#include "formats/plugins/skeleton/color_table.h"
#include "formats/plugins/skeleton/image_file.h"

namespace qv::formats::pcx {

inline constexpr int kHeaderSize = 128;
inline constexpr int kManufacturer = 10;
inline constexpr int kOldestVersion = 2;
inline constexpr int kNewestVersion = 5;
/// The header's colour map has 16 entries.
inline constexpr int kMapBits = 4;

enum PaletteKind { kColorPalette = 1, kGrayScale = 2 };

/// A page of 256 colours ends with this byte and its palette.
inline constexpr int kPaletteMarker = 12;
inline constexpr int kPaletteBlockSize = 1 + sizeof(Palette768);

/// A byte with both these bits counts the repetitions of the next.
inline constexpr int kRunFlags = 0xC0;
inline constexpr size_t kLongestRun = 63;

/// Where pixel x lies in its byte of a bit plane.
constexpr int bitOf(size_t x)
{
    return 7 - static_cast<int>(x % 8);
}

} // namespace qv::formats::pcx
