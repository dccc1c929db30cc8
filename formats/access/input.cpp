#include "formats/access/input.h"

namespace qv::formats {

ByteView Input::takeAt(int64_t position, size_t count)
{
    seek(position);
    if (count > filled_ - next_)
        refill(count, 0);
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

void Input::refill(size_t count, size_t readAhead)
{
    if (displaced_)
        channel_.seek(start_ + static_cast<int64_t>(filled_));
    displaced_ = false;

    if (next_ > 0)
        std::copy(buffer_.data() + next_, buffer_.data() + filled_, buffer_.data());
    start_ = position();
    filled_ -= next_;
    next_ = 0;

    const size_t room = count + readAhead;
    buffer_.resize(std::max(buffer_.size(), room));
    while (filled_ < count) {
        const size_t added = channel_.readSome({buffer_.data() + filled_, room - filled_});
        require(added > 0, IFFERR_READ);
        filled_ += added;
    }
}

} // namespace qv::formats
