// How a driver's line of each pixel kind becomes a line of the image, and how a page that ended early is
// filled white.
#pragma once

#include "common/pixel.h"
#include "common/scanner.h"

#include <array>
#include <cstdint>
#include <span>

namespace qv::scan {

/// What SCAN takes of the information block.
struct ScanLayout {
    int width = 0;
    int height = 0;
    int dpi = 0;
    int kind = 0;
    int bytesPerLine = 0;
    int passes = 1;
};

/// Three planes of 256 entries: plane p maps the level v to entry 256 p + v.
using CalibrationTable = std::array<uint8_t, 768>;

PixelType imageTypeOf(int kind);
/// The planes that calibration goes through: 1 for gray, 3 for colour bytes, 0 for bits.
int calibrationPlanes(int kind);
size_t imageLineBytes(const ScanLayout& layout);
/// Whether SCAN can take the lines as described: a known kind whose lines hold what its conversion reads,
/// lines of kinds 1 and 2 no longer than the image's, which they are read into, and at most three passes.
bool isConvertible(const ScanLayout& layout);
bool hasLineBuffer(int kind);

/// Converts the line of a pass in place (kinds 1 and 2) or from the line buffer. `table` is null without
/// calibration.
void convertLine(const ScanLayout& layout, int pass, std::span<const uint8_t> driverLine,
                 std::span<uint8_t> line, const CalibrationTable* table);

/// Makes what a pass would have written to the line white, and nothing that another pass wrote.
void whitenLine(const ScanLayout& layout, int pass, std::span<uint8_t> line);

} // namespace qv::scan
