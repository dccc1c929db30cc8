// What the reader and the writer of Sun raster files share.
#pragma once

#include "formats/plugins/skeleton/color_table.h"
#include "formats/plugins/skeleton/image_file.h"

namespace qv::formats::ras {

inline constexpr uint32_t kSignature = 0x59A66A95;
inline constexpr int kTrueColorDepth = 24;

/// Colour pixels are blue, green, red in all but `kRedFirst`.
enum FileType : uint32_t { kOld = 0, kStandard = 1, kRunLengthCoded = 2, kRedFirst = 3 };
/// `kPlanarMap` is all the reds, then the greens, then the blues.
enum MapType : uint32_t { kNoMap = 0, kPlanarMap = 1 };

/// Followed by 0 it stands for itself; followed by n and a byte, for n + 1 of that byte.
inline constexpr uint8_t kEscape = 0x80;
inline constexpr size_t kLongestRun = 256;

constexpr size_t rowBytes(size_t width, int depth)
{
    return roundUp(packedSize(width, depth), 2);
}

} // namespace qv::formats::ras
