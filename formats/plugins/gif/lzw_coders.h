// The two directions of the LZW codec.
#pragma once

#include "formats/plugins/gif/lzw.h"

#include <array>

namespace qv::formats::gif {

inline constexpr int kCodeCount = 1 << kLzwMaximumBits;

/// What the flags and the width of a symbol make of a stream.
struct LzwDialect {
    int rootBits;
    bool lowBitsFirst;
    bool perCall;

    int clearCode() const { return 1 << rootBits; }
    int endCode() const { return clearCode() + 1; }
    int firstFreeCode() const { return clearCode() + 2; }
    /// Codes outgrow this width when the table has so many entries.
    int limitOf(int width) const { return (1 << width) - (lowBitsFirst ? 0 : 1); }
};

class LzwEncoder {
public:
    explicit LzwEncoder(LzwDialect dialect) : dialect_(dialect) {}

    void encode(std::vector<uint8_t>& output, ByteView input, bool final);

private:
    static constexpr int kHashSize = 5003;
    static constexpr int kNone = -1;

    void emit(std::vector<uint8_t>& output, int code);
    void clear(std::vector<uint8_t>& output);
    void add(std::vector<uint8_t>& output, int symbol);
    void end(std::vector<uint8_t>& output);

    LzwDialect dialect_;
    int width_ = 0; ///< 0 outside a stream
    int nextFree_ = 0;
    int prefix_ = kNone;
    uint32_t held_ = 0;
    int heldBits_ = 0;
    std::array<int32_t, kHashSize> keys_{};
    std::array<uint16_t, kHashSize> codes_{};
};

class LzwDecoder {
public:
    explicit LzwDecoder(LzwDialect dialect);

    LzwProgress decode(ByteSpan output, ByteView input);

private:
    static constexpr int kNone = -1;
    /// Strings are spelt this many symbols at a time.
    static constexpr size_t kPiece = sizeof(uint64_t);

    /// A string is the string of `prefix`, whose length is a multiple of `kPiece`, and one to `kPiece`
    /// symbols more: its tail, held in the bytes of a word from the lowest, with zeros after it. Spelling
    /// a string stores whole pieces and visits one entry for each, where walking the strings symbol by
    /// symbol would visit one entry for each symbol.
    struct Entry {
        uint64_t tail;
        uint16_t prefix;
        uint16_t length;
        uint8_t first;
    };

    /// Copied for the length of a call, so that it can stay in registers while bytes are stored.
    struct Place {
        int width = 0;
        int nextFree = 0;
        int previous = kNone;
        uint64_t held = 0;
        int heldBits = 0;
    };

    static constexpr size_t tailLength(size_t length) { return (length - 1) % kPiece + 1; }

    Place cleared(Place place) const;
    void fill(Place& place, ByteView& input) const;
    int nextCode(Place& place, ByteView& input) const;
    void learn(Place& place, int code);
    /// Writes the string and up to `kPiece` - 1 bytes of no meaning after it.
    void spell(int code, uint8_t* to) const;
    void deliver(int code, ByteSpan& output);
    void deliverPending(ByteSpan& output);

    LzwDialect dialect_;
    Place place_;
    LzwProgress::State state_ = LzwProgress::Running;
    std::array<Entry, kCodeCount> table_{};
    /// A string for which the output had no room, and how much of it is left.
    std::array<uint8_t, kCodeCount + kPiece> overflow_{};
    ByteView pending_;
};

} // namespace qv::formats::gif
