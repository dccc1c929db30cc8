// What the CUT reader and writer share.
#pragma once

#include "formats/plugins/cut/palette_file.h"
#include "formats/plugins/skeleton/image_file.h"

namespace qv::formats::cut {

inline constexpr int kHeaderSize = 6;
inline constexpr int kRunFlag = 0x80;

} // namespace qv::formats::cut
