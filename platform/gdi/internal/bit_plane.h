// Monochrome bits: rows from the top, padded to 16 bits, the high bit leftmost.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qv::gdi {

constexpr size_t planeStride(int width)
{
    return (static_cast<size_t>(width) + 15) / 16 * 2;
}

inline bool planeBit(const void* plane, int width, int x, int y)
{
    return static_cast<const uint8_t*>(plane)[y * planeStride(width) + x / 8] >> (7 - x % 8) & 1;
}

} // namespace qv::gdi
