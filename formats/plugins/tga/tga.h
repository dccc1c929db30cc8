// What the TGA reader and writer share.
#pragma once

#include "formats/plugins/skeleton/color_table.h"
#include "formats/plugins/skeleton/image_file.h"

namespace qv::formats::tga {

inline constexpr size_t kHeaderSize = 18;

enum ImageType { kColorMapped = 1, kTrueColor = 2, kGray = 3 };
/// Added to an image type.
inline constexpr int kRunLengthCoded = 8;

inline constexpr int kMapEntryBits = 24;
inline constexpr int kTopLeftOrigin = 0x20;
inline constexpr int kRunFlag = 0x80;
/// Of each component of a 16-bit pixel.
inline constexpr int kHighColorBits = 5;

} // namespace qv::formats::tga
