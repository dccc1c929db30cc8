// The fixed palettes, the 3-3-2 and the eight colours, and the search for a palette's nearest colour.
#pragma once

#include "common/pixel.h"
#include "platform/kernel/arithmetic.h"

#include <span>

namespace qv {

/// An index holds three bits of red, three of green and two of blue, from the highest down.
inline constexpr Palette768 kPalette332 = [] {
    const auto ofEight = [](int level) { return static_cast<uint8_t>(MulDiv(level, 3643, 100)); };
    Palette768 palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {ofEight(i >> 5), ofEight(i >> 2 & 7), static_cast<uint8_t>((i & 3) * 85)};
    return palette;
}();

/// The colours of one bit a channel: red in bit 0 of the index, green in bit 1, blue in bit 2; the entries
/// past the eighth are black.
inline constexpr Palette768 kEightColours = [] {
    const auto full = [](size_t index, size_t bit) { return static_cast<uint8_t>(index & bit ? 255 : 0); };
    Palette768 palette{};
    for (size_t i = 0; i < 8; ++i)
        palette[i] = {full(i, 1), full(i, 2), full(i, 4)};
    return palette;
}();

constexpr int squaredDistance(Rgb a, Rgb b)
{
    const auto square = [](int difference) { return difference * difference; };
    return square(a.red - b.red) + square(a.green - b.green) + square(a.blue - b.blue);
}

/// The lowest index among the entries that are nearest to the colour.
constexpr uint8_t nearestIndex(std::span<const Rgb> palette, Rgb colour)
{
    size_t nearest = 0;
    int shortest = INT32_MAX;
    for (size_t index = 0; index < palette.size() && shortest > 0; ++index) {
        if (const int distance = squaredDistance(palette[index], colour); distance < shortest) {
            shortest = distance;
            nearest = index;
        }
    }
    return static_cast<uint8_t>(nearest);
}

} // namespace qv
