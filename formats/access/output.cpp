/*
 * Collects written bytes in a buffer and passes them to the channel when room runs out, before a
 * move to another position, and on flush or close. Nothing is flushed on destruction, so a file is
 * complete only after close.
 */
#include "formats/access/output.h"

#include <utility>

namespace qv::formats {

Output::Output(const Location& location) : buffer_(4 * kTransferSize), channel_(location, Access::Create) {}

void Output::zeros(size_t count)
{
    while (count > 0) {
        const ByteSpan piece = claim(std::min(count, kTransferSize));
        std::ranges::fill(piece, 0);
        count -= piece.size();
    }
}

void Output::little16(int64_t value)
{
    byte(value);
    byte(value >> 8);
}

void Output::little32(int64_t value)
{
    little16(value);
    little16(value >> 16);
}

void Output::big16(int64_t value)
{
    byte(value >> 8);
    byte(value);
}

void Output::big32(int64_t value)
{
    big16(value >> 16);
    big16(value);
}

void Output::seek(int64_t position)
{
    if (position == this->position())
        return;
    flush();
    channel_.seek(position);
    start_ = position;
}

void Output::extendTo(int64_t size)
{
    require(size <= INT32_MAX, IFFERR_WRITE);
    // size_ counts flushed bytes only, so buffered ones are added through the position. With an
    // empty buffer the position may come from a mere seek past the end, which adds nothing to the
    // file.
    seek(std::max(size_, filled_ > 0 ? position() : 0));
    zeros(static_cast<size_t>(std::max<int64_t>(size - position(), 0)));
}

void Output::flush()
{
    require(!lost_, IFFERR_WRITE);
    if (filled_ == 0)
        return;
    // If the write throws, this stays set, and the partly written buffer is not written a second
    // time.
    lost_ = true;
    channel_.write({buffer_.data(), filled_});
    lost_ = false;
    start_ += static_cast<int64_t>(std::exchange(filled_, 0));
    size_ = std::max(size_, start_);
}

void Output::close()
{
    flush();
    channel_.close();
}

void Output::makeRoom(size_t count)
{
    // After the flush the whole buffer is free, so it grows only for a single claim larger than
    // itself.
    flush();
    buffer_.resize(std::max(buffer_.size(), count));
}

} // namespace qv::formats
