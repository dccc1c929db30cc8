/*
 * Converts one image line between the caller's sample layout and the bytes a description places in
 * a flat file, and works out where those bytes lie. A reader or writer asks cellsOf for the file
 * pieces of a line and passes their joined contents through toLine or toRow. Both directions share
 * the pitch, the inversion and the 12-bit word helpers, so a change to one of these alters reading
 * and writing together. The samples_ buffer is scratch space for samples narrower than 8 bits.
 */
#include "formats/plugins/flat/row_form.h"

#include "common/pixel.h"

namespace qv::formats::flat {
namespace {

constexpr int kTwelveBits = 12;
constexpr int kWordBits = 16;

bool hasKnownBits(const Description& description)
{
    // Colour must have 8 bits a sample; 12, 16 and 32 bits are left to grey, and bilevel and
    // palette images stop at 8.
    const int bits = description.bits;
    if (description.colorClass == IFFCL_RGB)
        return bits == 8;
    const bool isWide = bits == kTwelveBits || bits == kWordBits || bits == 32;
    return (bits >= 1 && bits <= 8) || (isWide && description.colorClass == IFFCL_GRAY);
}

/// Bits are counted from the most significant of the first byte.
unsigned bitsAt(ByteView bytes, size_t start, int count)
{
    // For 12 bits from bit 12 of AB CD EF, end is 24, bytes 1 and 2 give 0xCDEF, and the mask
    // leaves 0xDEF. The count must stay below 32 for the mask's shift.
    const size_t end = start + count;
    unsigned held = 0;
    for (size_t i = start / 8; i < (end + 7) / 8; ++i)
        held = held << 8 | bytes[i];
    return held >> (roundUp(end, 8) - end) & ((1U << count) - 1);
}

/// The place must hold zeros.
void putBits(ByteSpan bytes, size_t start, int count, unsigned value)
{
    const size_t end = start + count;
    // Aligns the value with the end of its last byte, then stores backwards. Bits above count
    // would spill into the sample before it.
    value <<= roundUp(end, 8) - end;
    for (size_t i = (end + 7) / 8; i-- > start / 8; value >>= 8)
        bytes[i] |= static_cast<uint8_t>(value);
}

unsigned swapBytes(unsigned word)
{
    // The cast drops what the left shift moves above bit 15: 0x0ABC becomes 0xBC0A.
    return static_cast<uint16_t>(word << 8 | word >> 8);
}

} // namespace

RowForm::RowForm(const Description& description, size_t width, IffError unusable)
    : description_(description), width_(width), samples_(width)
{
    require(hasKnownBits(description), unusable);
}

int RowForm::storedBits() const
{
    const bool inWords = description_.bits == kTwelveBits && description_.twelveBits != TwelveBits::Packed;
    return inWords ? kWordBits : description_.bits;
}

size_t RowForm::pitchInBits() const
{
    // A spaced sample starts on a byte of its own, so a packed 0xABC at a spacing of 2 is stored
    // as AB C0.
    return isSpaced() ? roundUp(storedBits(), 8) : storedBits();
}

size_t RowForm::rowBytes() const
{
    return channels() * packedSize(width_, static_cast<int>(pitchInBits()));
}

Cells RowForm::cellsOf(int line, size_t channel) const
{
    // The offsets add up: the third colour is placed from the second, not from the first. Offsets
    // of 2 and then -1 put the colours at 0, 2 and 1.
    const int64_t position = description_.startOffset + int64_t{line} * description_.lineOffset +
                             (channel >= 1 ? description_.sampleOffset : 0) +
                             (channel >= 2 ? description_.secondSampleOffset : 0);
    if (isSpaced())
        return {position, description_.nextSample, width_, pitchInBits() / 8};
    return {position, 0, 1, rowBytes() / channels()};
}

bool RowForm::isInterleaved() const
{
    std::array<int64_t, 3> places{cellsOf(0, 0).position, cellsOf(0, 1).position, cellsOf(0, 2).position};
    std::ranges::sort(places);
    return channels() == 3 && description_.nextSample == 3 && places[1] == places[0] + 1 &&
           places[2] == places[0] + 2;
}

bool RowForm::needsConversion() const
{
    return description_.bits % 8 != 0;
}

/// A narrow 0 is the brightest value, unless it passes packed or is an index.
unsigned RowForm::inversion(SampleLayout layout) const
{
    const bool inverted =
        description_.bits < 8 && layout != IFFLAYOUT_PACKED && description_.colorClass != IFFCL_PALETTE;
    // Exclusive or with all ones undoes itself, so one mask serves both directions; for 3 bits it
    // is 7.
    return inverted ? (1U << description_.bits) - 1 : 0;
}

unsigned RowForm::fromStored(unsigned stored) const
{
    // Samples of 16 bits are copied whole and do not come here, so a width of 16 means a 12-bit
    // sample in a word.
    if (storedBits() != kWordBits)
        return stored;
    const unsigned word = description_.highByteFirst ? stored : swapBytes(stored);
    return description_.twelveBits == TwelveBits::High ? word >> (kWordBits - kTwelveBits)
                                                       : word & kMaxGray12;
}

unsigned RowForm::toStored(unsigned sample) const
{
    if (storedBits() != kWordBits)
        return sample;
    const unsigned word =
        description_.twelveBits == TwelveBits::High ? sample << (kWordBits - kTwelveBits) : sample;
    return description_.highByteFirst ? word : swapBytes(word);
}

void RowForm::toLine(ByteView row, ByteSpan line, SampleLayout layout)
{
    if (channels() == 3)
        return interleavePlanes(line.data(), row.data(), width_, width_);
    if (!needsConversion()) {
        std::ranges::copy(row, line.begin());
        return;
    }

    const int bits = description_.bits;
    // Needed because putBits only sets bits.
    std::ranges::fill(line, 0);
    for (size_t x = 0; x < width_; ++x) {
        // Beyond this point bits is 1 to 7 or 12. Unpacked 12-bit samples reach the caller low
        // byte first, hence the swap before putBits, which stores the high byte first.
        const unsigned sample = fromStored(bitsAt(row, x * pitchInBits(), storedBits())) ^ inversion(layout);
        if (bits < 8)
            samples_[x] = static_cast<uint8_t>(sample);
        else if (layout == IFFLAYOUT_PACKED)
            putBits(line, x * bits, bits, sample);
        else
            putBits(line, x * kWordBits, kWordBits, swapBytes(sample));
    }
    if (bits < 8)
        layOutSamples(line.data(), samples_, bits, layout);
}

void RowForm::toRow(ByteView line, ByteSpan row, SampleLayout layout)
{
    if (channels() == 3)
        return separatePlanes(row.data(), line.data(), width_, width_);
    if (!needsConversion()) {
        std::ranges::copy(line, row.begin());
        return;
    }

    const int bits = description_.bits;
    if (bits < 8)
        gatherSamples(samples_, line.data(), bits, layout);
    // Clears what an earlier line left in a reused buffer, and so also zeroes the padding bits.
    std::ranges::fill(row, 0);
    for (size_t x = 0; x < width_; ++x) {
        const unsigned sample = bits < 8                     ? samples_[x]
                                : layout == IFFLAYOUT_PACKED ? bitsAt(line, x * bits, bits)
                                                             : little16(line, 2 * x) & kMaxGray12;
        putBits(row, x * pitchInBits(), storedBits(), toStored(sample ^ inversion(layout)));
    }
}

} // namespace qv::formats::flat
