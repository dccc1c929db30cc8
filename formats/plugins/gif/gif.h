// What the GIF reader and writer share.
#pragma once

#include "formats/plugins/gif/lzw.h"
#include "formats/plugins/skeleton/color_table.h"
#include "formats/plugins/skeleton/image_file.h"

namespace qv::formats::gif {

inline constexpr std::string_view kVersion87 = "GIF87a";
inline constexpr std::string_view kVersion89 = "GIF89a";
/// The version and the logical screen.
inline constexpr size_t kHeaderSize = 13;
/// What follows `kImageBlock`.
inline constexpr size_t kDescriptorSize = 9;

enum Block { kExtensionBlock = 0x21, kImageBlock = 0x2C, kTrailer = 0x3B };
inline constexpr int kCommentLabel = 0xFE;

/// In the flags of the screen and of an image.
inline constexpr int kHasColorTable = 0x80;

} // namespace qv::formats::gif
