// Rows of samples, between a file's packing and the caller's layout.
#pragma once

#include "formats/access/channel.h"

namespace qv::formats {

constexpr size_t packedSize(size_t count, int bits)
{
    return (count * bits + 7) / 8;
}

/// Whether a file's 0 is black or white.
enum class Polarity { Normal, Inverted };

/// From a file's row to the caller's line. Samples of 12 bits come as their high 8, in whole pairs.
void unpackSamples(uint8_t* line, const uint8_t* row, size_t count, int bits, SampleLayout layout,
                   Polarity polarity = Polarity::Normal);

/// From the caller's line to a file's row, whose last byte is completed with zero bits; answers the
/// row's size. Samples of 12 bits are taken from 16-bit words.
size_t packSamples(uint8_t* row, const uint8_t* line, size_t count, int bits, SampleLayout layout);

/// From samples of a byte each, at most 8 bits wide, to the caller's line.
void layOutSamples(uint8_t* line, ByteView samples, int bits, SampleLayout layout);

/// From the caller's line to samples of a byte each, at most 8 bits wide.
void gatherSamples(ByteSpan samples, const uint8_t* line, int bits, SampleLayout layout);

void complement(ByteSpan bytes);

// Colour rows of `count` pixels. Source and destination lie apart.

void swapRedAndBlue(uint8_t* to, const uint8_t* from, size_t count);
/// The planes lie `distance` bytes apart.
void interleavePlanes(uint8_t* line, const uint8_t* planes, size_t distance, size_t count);
void separatePlanes(uint8_t* planes, const uint8_t* line, size_t distance, size_t count);

/// Puts the three 5-bit components of a word, red first, at the top of three bytes.
constexpr void expand555(uint8_t* pixel, uint16_t word)
{
    constexpr int kTopFive = 0xF8;
    pixel[0] = word >> 7 & kTopFive;
    pixel[1] = word >> 2 & kTopFive;
    pixel[2] = word << 3 & kTopFive;
}

} // namespace qv::formats
