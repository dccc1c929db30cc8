// What every simulated scanner scans: a page defined in inches, whose values tell where they were taken.
//
// At x inches from the left edge of the bed and y inches from its top:
//
//     red   = floor(30 x) mod 256         a ramp across the page, 30 steps an inch
//     green = floor(20 y) mod 256         a ramp down the page, 20 steps an inch
//     blue  = 255 on the dark squares of a half-inch chequerboard, whose top left square is light (0)
//     gray  = (red + green + blue) / 3
//
// A scanner samples pixel i of a line at the pixel's centre, x = (i + 1/2) / dpi, and line j at
// y = (j + 1/2) / dpi, each in its own direction's dpi, in exact integer arithmetic.
// testing/hardware_pictures.h computes the same values again for tests.
#pragma once

#include <cstdint>
#include <span>

namespace qv::hardware {

enum class PageChannel { Red, Green, Blue, Gray };

/// Fills the values of bed line `line` from pixel `first` on.
void pageLine(PageChannel channel, int line, int first, int horizontalDpi, int verticalDpi,
              std::span<uint8_t> values);

} // namespace qv::hardware
