#include "formats/plugins/pcx/run_lengths.h"

#include "formats/access/bytes.h"
#include "formats/plugins/pcx/pcx.h"

#include <bit>
#include <cstring>

namespace qv::formats::pcx {
namespace {

/// Packets are found among this many bytes at a time.
constexpr size_t kBlock = 64;
constexpr size_t kWord = sizeof(uint64_t);
/// A run stores this many bytes, or all of `kRowSlack` when it is longer, most of which the next packet
/// overwrites: choosing by the count would mispredict a branch for nearly each.
constexpr size_t kShortRun = 16;

/// Bit i tells whether byte i of the block at `codes` has both top bits set, which makes it the count of
/// a run where a packet starts.
uint64_t runFlags(const uint8_t* codes)
{
    constexpr uint64_t kTopBits = 0x8080808080808080U;
    // Gathers the lowest bit of each byte into the top byte.
    constexpr uint64_t kGathering = 0x0102040810204080U;
    uint64_t flags = 0;
    for (size_t word = 0; word < kBlock / kWord; ++word) {
        const uint64_t bytes = little64({codes + word * kWord, kWord});
        const uint64_t lowBits = (bytes & bytes << 1 & kTopBits) >> 7;
        flags |= (lowBits * kGathering) >> 56 << (word * 8);
    }
    return flags;
}

/// Copies whole words, which mostly hold one to eight literals.
void copyLiterals(const uint8_t* codes, size_t count, uint8_t*& next)
{
    std::memcpy(next, codes, kWord);
    if (count > kWord) [[unlikely]] {
        for (size_t at = kWord; at < count; at += kWord)
            std::memcpy(next + at, codes + at, kWord);
    }
    next += count;
}

size_t decodeRun(const uint8_t* packet, uint8_t*& next)
{
    const size_t count = packet[0] & kLongestRun;
    // A multiplication spreads the value over a word in one step where a vector would take several.
    const uint64_t word = packet[1] * 0x0101010101010101U;
    for (size_t at = 0; at < kShortRun; at += kWord)
        std::memcpy(next + at, &word, kWord);
    if (count > kShortRun) [[unlikely]] {
        for (size_t at = kShortRun; at < kRowSlack; at += kWord)
            std::memcpy(next + at, &word, kWord);
    }
    next += count;
    return 2;
}

/// Decodes the packets that start in the block at `codes`, of which the last may end in the next, and
/// answers how many bytes they used. Literals are runs of bytes between the counts of runs.
size_t decodeBlock(const uint8_t* codes, uint8_t*& next, const uint8_t* end)
{
    const uint64_t runs = runFlags(codes);
    size_t at = 0;
    while (at < kBlock && next < end) {
        const uint64_t ahead = runs >> at;
        const size_t run = ahead == 0 ? kBlock : at + std::countr_zero(ahead);
        copyLiterals(codes + at, run - at, next);
        at = run;
        if (run == kBlock || next >= end)
            break;
        at += decodeRun(codes + run, next);
    }
    return at;
}

} // namespace

size_t decodePacket(const uint8_t* packet, uint8_t*& next)
{
    if (packet[0] >= kRunFlags)
        return decodeRun(packet, next);
    *next++ = packet[0];
    return 1;
}

size_t decodePackets(ByteView codes, uint8_t*& next, const uint8_t* end)
{
    // A block's literals may be read a word at a time from its last byte, and its last run ends in the next.
    size_t used = 0;
    while (used + 2 * kBlock <= codes.size() && next < end)
        used += decodeBlock(codes.data() + used, next, end);
    while (used + 1 < codes.size() && next < end)
        used += decodePacket(codes.data() + used, next);
    return used;
}

} // namespace qv::formats::pcx
