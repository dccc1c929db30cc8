/*
 * Packs 8-bit values two to a byte and gives the thresholds of a repeating 4 x 4 halftone.
 */
#include "standins/hardware/kit/packed_line.h"

#include <array>

namespace qv::hardware {

std::vector<uint8_t> packNibbles(std::span<const uint8_t> values)
{
    std::vector<uint8_t> packed((values.size() + 1) / 2, 0);
    // Even pixels take the high half: 0xAB and 0xCD pack into 0xAC.
    for (size_t i = 0; i < values.size(); ++i)
        packed[i / 2] |= static_cast<uint8_t>((values[i] >> 4) << (i % 2 ? 0 : 4));
    return packed;
}

int orderedHalftoneLevel(int x, int y)
{
    constexpr std::array<std::array<int, 4>, 4> kOrdered{
        {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};
    // Neither coordinate may be negative, since the remainder would then index outside the table.
    return 16 * kOrdered[static_cast<size_t>(y % 4)][static_cast<size_t>(x % 4)] + 8;
}

} // namespace qv::hardware
