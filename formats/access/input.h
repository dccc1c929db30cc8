#pragma once

#include "formats/access/bytes.h"

#include <vector>

namespace qv::formats {

/// The bounded, buffered reader through which every format takes its file. Asking for more than the
/// file holds fails with `IFFERR_READ`, and so no format ever sees a byte that is not there.
class Input {
public:
    explicit Input(const Location& location) : channel_(location, Access::Read) {}

    /// The next bytes, valid until the next call.
    ByteView take(size_t count)
    {
        if (count > filled_ - next_) [[unlikely]]
            refill(count);
        next_ += count;
        return {buffer_.data() + next_ - count, count};
    }

    /// As `take`, from anywhere and without reading ahead: for rows that are not visited in order.
    ByteView takeAt(int64_t position, size_t count);

    /// As `take`, into the caller's memory: what is not buffered comes straight from the file.
    void read(ByteSpan destination);

    uint8_t byte() { return take(1)[0]; }
    uint16_t little16() { return formats::little16(take(2)); }
    uint32_t little32() { return formats::little32(take(4)); }
    uint16_t big16() { return formats::big16(take(2)); }
    uint32_t big32() { return formats::big32(take(4)); }

    /// All that is buffered, and at least one byte; valid until the next call.
    ByteView takeSome();

    /// What can be taken without touching the file, which may be nothing: for a decoder's inner loop.
    ByteView buffered() const { return {buffer_.data() + next_, filled_ - next_}; }

    int64_t position() const { return start_ + static_cast<int64_t>(next_); }
    /// Rather than one behind the file procedures of a caller.
    bool isOnDisk() const { return channel_.isOnDisk(); }
    /// A position past the end is found out by the next read.
    void seek(int64_t position);
    void skip(uint32_t count);
    int64_t size();
    void close() { channel_.close(); }

private:
    void refill(size_t count, bool readsAhead = true);

    Channel channel_;
    std::vector<uint8_t> buffer_;
    int64_t start_ = 0; ///< where in the file the buffer begins
    size_t next_ = 0;
    size_t filled_ = 0;
    bool displaced_ = false; ///< the channel is not at the buffer's end
};

} // namespace qv::formats
