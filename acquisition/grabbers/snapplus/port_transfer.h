// Pixels in and out of the SNAPplus's memory through its ports, in whole groups of four pixels.
#pragma once

#include <cstdint>
#include <span>

namespace qv::grabbers {

/// Reads `count` pixels of `bytesPerPixel` (2 or 3) from board pixel (x, y) into `pixels`.
void readPixels(int x, int y, int count, int bytesPerPixel, std::span<uint8_t> pixels);
/// Writes them. A group that the range covers only in part is read first, so that its other pixels stay.
void writePixels(int x, int y, int count, int bytesPerPixel, std::span<const uint8_t> pixels);
/// Zeros the first 656 pixels of three bytes of each of the 512 lines.
void clearMemory();

} // namespace qv::grabbers
