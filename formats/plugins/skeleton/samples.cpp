#include "formats/plugins/skeleton/samples.h"

#include "common/vectorise.h"
#include "formats/access/bytes.h"

#include <array>

namespace qv::formats {
namespace {

constexpr int kByteBits = 8;
constexpr int kTwelveBits = 12;

constexpr unsigned maximumOf(int bits)
{
    return (1U << bits) - 1;
}

using ValueMap = std::array<uint8_t, 256>;

ValueMap valueMap(int bits, SampleLayout layout, Polarity polarity)
{
    ValueMap map{};
    const unsigned maximum = maximumOf(bits);
    for (unsigned stored = 0; stored <= maximum; ++stored) {
        const unsigned value = polarity == Polarity::Inverted ? maximum - stored : stored;
        map[stored] =
            static_cast<uint8_t>(layout == IFFLAYOUT_RAW       ? value
                                 : layout == IFFLAYOUT_SHIFTED ? value << (kByteBits - bits)
                                                               : (value * 255 + maximum / 2) / maximum);
    }
    return map;
}

template <class Convert>
void unpackBits(uint8_t* line, const uint8_t* row, size_t count, int bits, Convert convert)
{
    unsigned held = 0;
    int heldBits = 0;
    for (size_t i = 0; i < count; ++i) {
        for (; heldBits < bits; heldBits += kByteBits)
            held = held << kByteBits | *row++;
        heldBits -= bits;
        line[i] = static_cast<uint8_t>(convert(held >> heldBits & maximumOf(bits)));
    }
}

template <class SampleAt>
void packBits(uint8_t* row, size_t count, int bits, SampleAt sampleAt)
{
    unsigned held = 0;
    int heldBits = 0;
    for (size_t i = 0; i < count; ++i) {
        held = held << bits | (sampleAt(i) & maximumOf(bits));
        for (heldBits += bits; heldBits >= kByteBits; heldBits -= kByteBits)
            *row++ = static_cast<uint8_t>(held >> (heldBits - kByteBits));
    }
    if (heldBits > 0)
        *row = static_cast<uint8_t>(held << (kByteBits - heldBits));
}

} // namespace

void unpackSamples(uint8_t* line, const uint8_t* row, size_t count, int bits, SampleLayout layout,
                   Polarity polarity)
{
    const bool inverted = polarity == Polarity::Inverted;
    if (layout == IFFLAYOUT_PACKED || bits % kByteBits == 0) {
        std::copy_n(row, packedSize(count, bits), line);
        if (inverted)
            complement({line, packedSize(count, bits)});
    } else if (bits == kTwelveBits) {
        unpackBits(line, row, count / 2 * 2, bits, [inverted](unsigned value) {
            return (inverted ? ~value : value) >> (kTwelveBits - kByteBits);
        });
    } else if (bits < kByteBits) {
        const ValueMap map = valueMap(bits, layout, polarity);
        unpackBits(line, row, count, bits, [&map](unsigned value) { return map[value]; });
    }
}

size_t packSamples(uint8_t* row, const uint8_t* line, size_t count, int bits, SampleLayout layout)
{
    const int shift = layout == IFFLAYOUT_RAW ? 0 : static_cast<int>(roundUp(bits, kByteBits)) - bits;
    if (layout == IFFLAYOUT_PACKED || bits % kByteBits == 0)
        std::copy_n(line, packedSize(count, bits), row);
    else if (bits == kTwelveBits)
        packBits(row, count, bits, [=](size_t i) { return little16({line + 2 * i, 2}) >> shift; });
    else if (bits < kByteBits)
        packBits(row, count, bits, [=](size_t i) { return line[i] >> shift; });
    else
        return 0;
    return packedSize(count, bits);
}

void layOutSamples(uint8_t* line, ByteView samples, int bits, SampleLayout layout)
{
    if (layout == IFFLAYOUT_PACKED || bits == kByteBits) {
        packSamples(line, samples.data(), samples.size(), bits, IFFLAYOUT_RAW);
        return;
    }
    const ValueMap map = valueMap(bits, layout, Polarity::Normal);
    std::ranges::transform(samples, line, [&](uint8_t sample) { return map[sample & maximumOf(bits)]; });
}

void gatherSamples(ByteSpan samples, const uint8_t* line, int bits, SampleLayout layout)
{
    if (layout == IFFLAYOUT_PACKED)
        return unpackSamples(samples.data(), line, samples.size(), bits, IFFLAYOUT_RAW);
    const int shift = layout == IFFLAYOUT_RAW ? 0 : kByteBits - bits;
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<uint8_t>(line[i] >> shift & maximumOf(bits));
}

void complement(ByteSpan bytes)
{
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(~byte);
}

QV_VECTORISED void swapRedAndBlue(uint8_t* to, const uint8_t* from, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const uint8_t first = from[3 * i], second = from[3 * i + 1], third = from[3 * i + 2];
        to[3 * i] = third;
        to[3 * i + 1] = second;
        to[3 * i + 2] = first;
    }
}

QV_VECTORISED void interleavePlanes(uint8_t* line, const uint8_t* planes, size_t distance, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const uint8_t red = planes[i], green = planes[distance + i], blue = planes[2 * distance + i];
        line[3 * i] = red;
        line[3 * i + 1] = green;
        line[3 * i + 2] = blue;
    }
}

void separatePlanes(uint8_t* planes, const uint8_t* line, size_t distance, size_t count)
{
    for (size_t plane = 0; plane < 3; ++plane) {
        for (size_t i = 0; i < count; ++i)
            planes[plane * distance + i] = line[3 * i + plane];
    }
}

} // namespace qv::formats
