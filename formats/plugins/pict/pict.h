// What the PICT reader and writer share.
#pragma once

#include "formats/plugins/skeleton/color_table.h"
#include "formats/plugins/skeleton/image_file.h"

namespace qv::formats::pict {

/// The picture's size and frame follow so many bytes, which belong to the program that made it.
inline constexpr int kPreambleSize = 512;
inline constexpr int kPointsPerInch = 72;

enum Opcode {
    kClipRegion = 0x01,
    kVersion = 0x11,
    kBitsRect = 0x90,
    kBitsRegion = 0x91,
    kPackedBitsRect = 0x98,
    kPackedBitsRegion = 0x99,
    kDirectBitsRect = 0x9A,
    kDirectBitsRegion = 0x9B,
    kEndOfPicture = 0xFF,
    kVersion2Header = 0x0C00,
    kCompressedImage = 0x8200,
};

inline constexpr int kVersion2HeaderSize = 24;

enum PackType { kPackedBytes = 0, kUnpacked = 1, kUnpackedTriples = 2, kPackedWords = 3, kPackedPlanes = 4 };

/// In the word of the row bytes: what follows is a pixel map, not a bit map.
inline constexpr int kPixelMapFlag = 0x8000;
/// Shorter rows are never packed.
inline constexpr size_t kShortestPackedRow = 8;
/// Longer rows have their packed length in a word, not in a byte.
inline constexpr size_t kLongestShortRow = 250;

/// The packed layout shortens only lines of single bits.
constexpr size_t lineBytesOf(const ImageFileDesc& image, SampleLayout layout)
{
    if (image.colorClass == IFFCL_RGB)
        return sizeof(Rgb) * image.width;
    return image.bits == 1 && layout == IFFLAYOUT_PACKED ? packedSize(image.width, 1) : image.width;
}

} // namespace qv::formats::pict
