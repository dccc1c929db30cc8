/*
 * Packs gray bytes into bits, unpacks them and shifts lines of bits, with the leftmost pixel in a
 * byte's top bit.
 */
#include "imaging/tovconv/tovconv.h"

using namespace qv;

void TOVPACKBITS(uint8_t* dst, const uint8_t* src, uint16_t count, uint16_t threshold, uint16_t bitOffset)
{
    const auto lowestWhite = static_cast<uint8_t>(threshold);
    const size_t firstBit = bitOffset % 8;
    for (size_t done = 0; done < count;) {
        const size_t start = (firstBit + done) % 8;
        const size_t length = std::min(8 - start, count - done);
        unsigned bits = 0;
        for (size_t i = 0; i < length; ++i)
            bits = bits << 1 | (src[done + i] >= lowestWhite ? 1 : 0);

        // Only the pixels' own bits are replaced. Four pixels from bit 6 fill the low two bits of
        // byte 0, then the top two of byte 1.
        const size_t behind = 8 - start - length;
        const unsigned mask = ((1U << length) - 1) << behind;
        uint8_t& byte = dst[(firstBit + done) / 8];
        byte = static_cast<uint8_t>((byte & ~mask) | bits << behind);
        done += length;
    }
}

void TOVUNPACKBITS(uint8_t* dst, const uint8_t* src, uint16_t count, uint16_t bitOffset)
{
    // Going backwards lets dst be src: pixel i lies in a byte no later than i, so it is read
    // before being overwritten.
    for (size_t i = count; i-- > 0;)
        dst[i] = bitAt(src, bitOffset % 8 + i) ? 255 : 0;
}

void TOVSHIFTBITS(uint8_t* dst, const uint8_t* src, uint16_t count, uint16_t shift)
{
    if (count == 0)
        return;
    shift %= 8;
    const size_t last = lineBytes(IMT_BILEVEL, count, shift) - 1;
    for (size_t i = 0; i < last; ++i)
        dst[i] = static_cast<uint8_t>(src[i] << shift | src[i + 1] >> (8 - shift));
    // The last byte has no successor to take bits from, so zeros come in.
    dst[last] = static_cast<uint8_t>(src[last] << shift);
}
