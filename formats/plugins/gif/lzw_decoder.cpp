/*
 * Decodes LZW streams piecewise, keeping its state between calls. Each code read from the held
 * bits first completes a table entry from the previous string and is then spelt into the output. A
 * string that may not fit goes to overflow_, from which later calls deliver the rest before
 * decoding any further. Working on eight symbols at a time relies on slack space after a string.
 */
#include "formats/access/bytes.h"
#include "formats/plugins/gif/lzw_coders.h"

#include <bit>
#include <cstring>

namespace qv::formats::gif {

// A tail's first symbol is the lowest byte of its word, and the first in memory.
static_assert(std::endian::native == std::endian::little);

LzwDecoder::LzwDecoder(LzwDialect dialect) : dialect_(dialect), place_(cleared({}))
{
    // The root strings survive every clear; only the codes from firstFreeCode up are learnt again.
    for (int root = 0; root < dialect.clearCode(); ++root) {
        const auto symbol = static_cast<uint8_t>(root);
        table_[root] = {symbol, 0, 1, symbol};
    }
}

LzwDecoder::Place LzwDecoder::cleared(Place place) const
{
    // The held bits are kept, because the codes after a clear follow on in the same bits. With 8
    // root bits the width returns to 9 and the next free code to 258.
    return {dialect_.rootBits + 1, dialect_.firstFreeCode(), kNone, place.held, place.heldBits};
}

/// Holds as many whole bytes as fit, which takes one load where eight bytes are at hand.
inline void LzwDecoder::fill(Place& place, ByteView& input) const
{
    constexpr int kHeldBits = 64;
    if (dialect_.lowBitsFirst && input.size() >= sizeof(uint64_t)) {
        // Leaves at least one bit free, so count is at most 7 and the mask's shift stays below 64.
        // With 5 bits held, 7 bytes are added to make 61.
        const int count = (kHeldBits - 1 - place.heldBits) / 8;
        const uint64_t bytes = little64(input) & ((uint64_t{1} << 8 * count) - 1);
        place.held |= bytes << place.heldBits;
        place.heldBits += 8 * count;
        input = input.subspan(count);
        return;
    }
    // Takes only the bytes the next code needs. With high bits first, used bits remain above
    // heldBits until they are shifted out, and nextCode masks them off.
    for (; place.heldBits < place.width && !input.empty(); place.heldBits += 8) {
        place.held = dialect_.lowBitsFirst ? place.held | uint64_t{input[0]} << place.heldBits
                                           : place.held << 8 | input[0];
        input = input.subspan(1);
    }
}

/// `kNone` when the input ends inside the code.
inline int LzwDecoder::nextCode(Place& place, ByteView& input) const
{
    if (place.heldBits < place.width) {
        fill(place, input);
        // The bits gathered so far stay in place, and the code is completed by the input of the
        // next call.
        if (place.heldBits < place.width)
            return kNone;
    }
    place.heldBits -= place.width;
    const uint64_t code = dialect_.lowBitsFirst ? place.held : place.held >> place.heldBits;
    if (dialect_.lowBitsFirst)
        place.held >>= place.width;
    return static_cast<int>(code & ((1U << place.width) - 1));
}

/// Adds the previous string and the first symbol of this one, which may be the very string being added.
/// A full table stays as it is until it is cleared.
inline void LzwDecoder::learn(Place& place, int code)
{
    // The first code after a clear has no previous string and adds nothing.
    if (place.previous != kNone && place.nextFree < kCodeCount) {
        const Entry& prefix = table_[place.previous];
        // A code equal to nextFree names the entry being made here. That string is the previous
        // one plus its own first symbol.
        const uint64_t last = code == place.nextFree ? prefix.first : table_[code].first;
        const size_t used = tailLength(prefix.length);
        Entry& entry = table_[place.nextFree];
        // A full tail starts a new piece: after a string of 8, the string of 9 has a tail of one
        // symbol and the previous code as prefix. Otherwise the tail is copied with the symbol
        // added, so after 3 symbols it goes in at bit 24, and the prefix is shared.
        if (used == kPiece)
            entry = {last, static_cast<uint16_t>(place.previous), 0, prefix.first};
        else
            entry = {prefix.tail | last << 8 * used, prefix.prefix, 0, prefix.first};
        entry.length = static_cast<uint16_t>(prefix.length + 1);
        // Width 9 ends when nextFree reaches 512 with low bits first, and 511 otherwise. At 12
        // bits it grows no more.
        if (++place.nextFree == dialect_.limitOf(place.width) && place.width < kLzwMaximumBits)
            ++place.width;
    }
    place.previous = code;
}

inline void LzwDecoder::spell(int code, uint8_t* to) const
{
    const Entry* entry = &table_[code];
    // Works from the end. A string of 19 has its 3-symbol tail at 16, followed by whole pieces at
    // 8 and 0; the loop ends exactly at the start because prefix lengths are multiples of 8.
    uint8_t* piece = to + entry->length - tailLength(entry->length);
    std::memcpy(piece, &entry->tail, kPiece);
    while (piece != to) {
        entry = &table_[entry->prefix];
        piece -= kPiece;
        std::memcpy(piece, &entry->tail, kPiece);
    }
}

inline void LzwDecoder::deliverPending(ByteSpan& output)
{
    const size_t count = std::min(pending_.size(), output.size());
    std::copy_n(pending_.begin(), count, output.begin());
    pending_ = pending_.subspan(count);
    output = output.subspan(count);
}

inline void LzwDecoder::deliver(int code, ByteSpan& output)
{
    const size_t length = table_[code].length;
    // Asks for a whole piece of slack, as spell may store up to 7 bytes past the string.
    if (length + kPiece <= output.size()) [[likely]] {
        spell(code, output.data());
        output = output.subspan(length);
    } else {
        spell(code, overflow_.data());
        // Overwriting overflow_ is possible only once pending_ is empty: whatever is left there
        // means the output is full, which stops the loop in decode.
        pending_ = {overflow_.data(), length};
        deliverPending(output);
    }
}

LzwProgress LzwDecoder::decode(ByteSpan output, ByteView input)
{
    if (dialect_.perCall) {
        // Each call is a stream of its own, so held bits and undelivered symbols of the last one
        // are dropped.
        place_ = cleared({});
        state_ = LzwProgress::Running;
        pending_ = {};
    }
    const size_t available = input.size(), wanted = output.size();
    deliverPending(output);

    Place place = place_;
    while (!output.empty() && state_ == LzwProgress::Running) {
        const int code = nextCode(place, input);
        if (code == kNone)
            break;
        // Codes up to nextFree are valid, and nextFree itself only with a previous string to build
        // it from; anything else is corrupt. The state then stays, so later calls only hand out
        // pending bytes.
        if (code == dialect_.clearCode()) {
            place = cleared(place);
        } else if (code == dialect_.endCode()) {
            state_ = LzwProgress::Ended;
        } else if (code > place.nextFree || (code == place.nextFree && place.previous == kNone)) {
            state_ = LzwProgress::Corrupt;
        } else {
            // Must come before deliver, which may need the entry made here.
            learn(place, code);
            deliver(code, output);
        }
    }
    place_ = place;
    // Consumed counts bytes taken into held, even if their codes are still to be decoded.
    return {available - input.size(), wanted - output.size(), state_};
}

} // namespace qv::formats::gif
