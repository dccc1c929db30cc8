// A scanned page as the transfers hand it out: a packed DIB, a BMP file or a TIFF file. A colour page of
// 1-bit samples becomes 4-bit indices into the eight colours, red in bit 0, green in bit 1, blue in bit 2.
#pragma once

#include "standins/twain/sane_device.h"

#include <string>
#include <vector>

namespace qv::twain {

/// Header, colour table and rows from the bottom up; empty for samples of 16 bits, which a DIB cannot
/// hold. `vanilla` inverts the levels of black and white or gray pages, and their table with them.
std::vector<uint8_t> packedDib(const Frame& page, bool vanilla);

bool writeBmp(const std::string& path, const Frame& page);
bool writeTiff(const std::string& path, const Frame& page);

/// Inverts a row of black and white or gray samples in place, as `TWPF_VANILLA` has them.
void invertLevels(std::span<uint8_t> row);

} // namespace qv::twain
