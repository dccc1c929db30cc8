/*
 * Serves a file's bytes from a buffer that mirrors the stretch of the file beginning at start_.
 * The channel normally stands where the buffer ends; displaced_ marks when it does not, and refill
 * and read then seek it back before they fetch more. The mark is set before a channel operation
 * that may throw, so that a failure leaves it set.
 */
#include "formats/access/input.h"

namespace qv::formats {

ByteView Input::takeAt(int64_t position, size_t count)
{
    seek(position);
    if (count > filled_ - next_)
        refill(count, false);
    return take(count);
}

ByteView Input::takeSome()
{
    if (next_ == filled_)
        refill(1);
    return take(filled_ - next_);
}

void Input::seek(int64_t position)
{
    // A target inside the buffer, its end included, only moves next_. With 500 bytes buffered from
    // 1000 on, 1500 costs nothing, while 1501 moves the channel and empties the buffer.
    if (position < start_ || position > start_ + static_cast<int64_t>(filled_)) {
        displaced_ = true;
        channel_.seek(position);
        displaced_ = false;
        start_ = position;
        filled_ = 0;
    }
    next_ = static_cast<size_t>(position - start_);
}

void Input::skip(uint32_t count)
{
    require(position() + count <= INT32_MAX, IFFERR_READ);
    seek(position() + count);
}

int64_t Input::size()
{
    displaced_ = true;
    return channel_.seekToEnd();
}

void Input::read(ByteSpan destination)
{
    // A request that one refill with its usual read-ahead would cover goes through the buffer; a
    // larger one is spared the second copy.
    if (destination.size() <= filled_ - next_ + channel_.readAhead()) {
        std::ranges::copy(take(destination.size()), destination.begin());
        return;
    }
    const size_t buffered = std::min(destination.size(), filled_ - next_);
    std::copy_n(buffer_.data() + next_, buffered, destination.begin());
    next_ += buffered;
    const ByteSpan rest = destination.subspan(buffered);
    if (rest.empty())
        return;

    const int64_t end = start_ + static_cast<int64_t>(filled_);
    if (displaced_)
        channel_.seek(end);
    displaced_ = true; // until the read is whole
    require(channel_.read(rest) == rest.size(), IFFERR_READ);
    displaced_ = false;
    start_ = end + static_cast<int64_t>(rest.size());
    next_ = filled_ = 0;
}

void Input::refill(size_t count, bool readsAhead)
{
    if (displaced_)
        channel_.seek(start_ + static_cast<int64_t>(filled_));
    displaced_ = false;

    // The bytes not yet taken move to the front, which is why a view handed out earlier is no
    // longer valid.
    if (next_ > 0)
        std::copy(buffer_.data() + next_, buffer_.data() + filled_, buffer_.data());
    // This needs the old next_, so it comes before the reset.
    start_ = position();
    filled_ -= next_;
    next_ = 0;

    const size_t room = count + (readsAhead ? channel_.readAhead() : 0);
    // Some room to spare, so that an item a little larger than the last does not make the buffer grow.
    if (room > buffer_.size())
        buffer_.resize(room + room / 4);
    // Only count bytes are demanded, although each call may bring as many as there is room for. A
    // file that ends within the read-ahead is therefore no error.
    while (filled_ < count) {
        const size_t added = channel_.readSome({buffer_.data() + filled_, room - filled_});
        require(added > 0, IFFERR_READ);
        filled_ += added;
    }
}

} // namespace qv::formats
