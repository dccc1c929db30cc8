// How a simulated scanner packs samples of fewer than 8 bits into the bytes of a line: the first pixel in
// the top bits of the first byte, and the last byte filled up with zero bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qv::hardware {

/// One bit a pixel: the bit of pixel i is set where `isSet(i)` holds.
template <class IsSet>
std::vector<uint8_t> packBits(size_t pixels, IsSet isSet)
{
    std::vector<uint8_t> packed((pixels + 7) / 8, 0);
    for (size_t i = 0; i < pixels; ++i)
        if (isSet(i))
            packed[i / 8] |= static_cast<uint8_t>(0x80 >> i % 8);
    return packed;
}

/// Four bits a pixel: the top four bits of each value.
std::vector<uint8_t> packNibbles(std::span<const uint8_t> values);

/// A line at `bits` a sample from 8-bit values: one bit as `packBits` with `isSet`, four as `packNibbles`,
/// six as a byte each with its two low bits clear, and any other depth as the values are.
template <class IsSet>
std::vector<uint8_t> packLine(std::span<const uint8_t> values, int bits, IsSet isSet)
{
    if (bits == 1)
        return packBits(values.size(), isSet);
    if (bits == 4)
        return packNibbles(values);
    std::vector<uint8_t> bytes(values.begin(), values.end());
    if (bits == 6)
        for (uint8_t& byte : bytes)
            byte &= 0xFC;
    return bytes;
}

/// The threshold of pixel x of line y in an ordered 4 x 4 halftone, 8 to 248.
int orderedHalftoneLevel(int x, int y);

} // namespace qv::hardware
