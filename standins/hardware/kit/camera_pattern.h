// What every simulated camera sees: a pattern that moves with the frame counter and carries bounded noise.
//
// For pixel x of line y in frame f and channel c (0 for gray; 0, 1, 2 for red, green and blue), in 8 bits:
//
//     sample = 32 + (x + 3y + 85c + 5f) mod 192  +  noise,  noise in -4 to 4
//
// so the pattern moves 5 pixels to the left a frame, and every sample lies in 28 to 227, where averaging
// never clips. The noise of frame f is that of frame f - 1 with the sign turned when f is odd, so the noise
// of every pair of frames 2k, 2k + 1 sums to 0. Deeper cameras shift the sample left by (bits - 8).
// docs/machine.md gives the noise's formula; testing/hardware_pictures.h computes it again for tests.
#pragma once

#include <cstdint>
#include <span>

namespace qv::hardware {

/// Fills the line's samples, `channels` of them interleaved per pixel, from pixel `first` on.
void cameraLine(uint32_t frame, int y, int first, int channels, int bits, std::span<uint16_t> samples);

} // namespace qv::hardware
