// The names of the halftone types and the labels of their screens, as statements show them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::tilegrid {

inline constexpr int kHalftoneTypes = 6;
inline constexpr int kScreensPerType = 4;

std::vector<std::string> halftoneTypeNames();

/// The screen's lines per inch at the resolution, or the variant of error diffusion.
std::string screenLabel(int type, int screen, int dpi);

} // namespace qv::tilegrid
