// What the BMP reader and writer share.
#pragma once

#include "formats/plugins/skeleton/color_table.h"
#include "formats/plugins/skeleton/image_file.h"

namespace qv::formats::bmp {

inline constexpr int kArrayHeaderSize = 14;
inline constexpr int kFileHeaderSize = 14;

// The sizes of the information header, which tell its form.
inline constexpr uint32_t kCoreHeaderSize = 12;
inline constexpr uint32_t kWindowsHeaderSize = 40;
inline constexpr uint32_t kOs2HeaderSize = 64;
/// Later forms of the Windows header, which add colour spaces but lay out pixels as the 40-byte one.
inline constexpr uint32_t kColorSpaceHeaderSize = 108;
inline constexpr uint32_t kProfileHeaderSize = 124;

inline constexpr int kTrueColorDepth = 24;

enum Coding : uint32_t { kUncoded = 0, kRle8 = 1, kRle4 = 2 };

constexpr Coding runLengthCodingOf(int depth)
{
    return depth == 8 ? kRle8 : depth == 4 ? kRle4 : kUncoded;
}

constexpr size_t rowBytes(size_t width, int depth)
{
    return roundUp(packedSize(width, depth), 4);
}

constexpr size_t paletteEntrySize(uint32_t headerSize)
{
    return headerSize == kCoreHeaderSize ? 3 : 4;
}

/// The size of `IFFC_PALETTE`, which is only ever short for 16 colours.
inline size_t paletteSize(int depth, const ColorTable& colors, SampleLayout layout)
{
    return depth == 4 ? colors.callerSize(layout) : sizeof(Palette768);
}

} // namespace qv::formats::bmp
