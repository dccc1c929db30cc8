#pragma once

#include "formats/access/channel.h"

#include <cstring>
#include <vector>

namespace qv::formats {

/// The row of a run-length decoder whose packets may cross the row's end: what spills over starts the next.
class SpillingRow {
public:
    /// Starts a row, behind which `longestPacket` more bytes may be written. Answers where decoding goes
    /// on, which is at or past `end()` when the spill fills the whole row.
    uint8_t* begin(size_t size, size_t longestPacket)
    {
        size_ = size;
        bytes_.resize(size + longestPacket);
        std::memmove(bytes_.data(), end(), spill_);
        return bytes_.data() + spill_;
    }

    const uint8_t* end() const { return bytes_.data() + size_; }

    /// Answers the row, given where decoding stopped.
    ByteView finish(const uint8_t* next)
    {
        spill_ = static_cast<size_t>(next - end());
        return {bytes_.data(), size_};
    }

private:
    std::vector<uint8_t> bytes_;
    size_t size_ = 0;
    size_t spill_ = 0;
};

} // namespace qv::formats
