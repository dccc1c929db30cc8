#pragma once

#include "formats/access/bytes.h"

#include <vector>

namespace qv::formats {

/// Creates a file and writes it through a buffer. Once bytes are lost, every later flush fails.
class Output {
public:
    explicit Output(const Location& location);

    /// Room for the next bytes, all of which the caller fills before the next call.
    ByteSpan claim(size_t count)
    {
        if (count > buffer_.size() - filled_) [[unlikely]]
            makeRoom(count);
        filled_ += count;
        return {buffer_.data() + filled_ - count, count};
    }

    void bytes(ByteView data) { std::ranges::copy(data, claim(data.size()).begin()); }
    void text(std::string_view text) { bytes(asBytes(text)); }
    void zeros(size_t count);

    // Each writes the low bits of its value.
    void byte(int64_t value) { claim(1)[0] = static_cast<uint8_t>(value); }
    void little16(int64_t value);
    void little32(int64_t value);
    void big16(int64_t value);
    void big32(int64_t value);

    int64_t position() const { return start_ + static_cast<int64_t>(filled_); }
    void seek(int64_t position);
    /// Adds zeros to a file that is shorter, and leaves the position at the file's end.
    void extendTo(int64_t size);
    void flush();
    void close();

private:
    void makeRoom(size_t count);

    std::vector<uint8_t> buffer_;
    Channel channel_;
    int64_t start_ = 0; ///< where in the file the buffer belongs
    int64_t size_ = 0;
    size_t filled_ = 0;
    bool lost_ = false;
};

} // namespace qv::formats
