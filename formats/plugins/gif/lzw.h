// The LZW codec. A slot holds one stream, which every call continues where the last one stopped.
#pragma once

#include "formats/access/channel.h"

#include <vector>

namespace qv::formats::gif {

inline constexpr int LZW_ENCODE = 1;  ///< a compressor; else a decompressor
inline constexpr int LZW_PERCALL = 2; ///< every call is a whole stream
/// Codes are packed from the least significant bit; else from the most, and they widen one code earlier.
inline constexpr int LZW_LSBFIRST = 4;

inline constexpr int kLzwMaximumBits = 12;
inline constexpr int kNoLzwSlot = -1;

struct LzwProgress {
    enum State { Running, Ended, Corrupt };

    size_t consumed = 0;
    size_t produced = 0;
    State state = Running;
};

/// Answers one of three slots, or `kNoLzwSlot`. Symbols have `rootBits` bits: at most 8, and 2 if fewer.
int LzwOpen(int flags, int rootBits, int maximumBits);
/// Appends the bytes that are complete to `output`, and answers how many. `final` ends the stream.
size_t LzwEncode(int slot, std::vector<uint8_t>& output, ByteView input, bool final);
/// Decodes until the output is full, the input is used up or the stream stops.
LzwProgress LzwDecode(int slot, ByteSpan output, ByteView input);
/// Ignores a slot that is not open.
void LzwClose(int slot);

/// Holds a slot for a scope. Fails with `IFFERR_NOMEMORY` when there is none.
class LzwSlot {
public:
    LzwSlot(int flags, int rootBits) : slot_(LzwOpen(flags, rootBits, kLzwMaximumBits))
    {
        require(slot_ != kNoLzwSlot, IFFERR_NOMEMORY);
    }
    ~LzwSlot() { LzwClose(slot_); }
    LzwSlot(const LzwSlot&) = delete;
    LzwSlot& operator=(const LzwSlot&) = delete;

    int get() const { return slot_; }

private:
    int slot_;
};

} // namespace qv::formats::gif
