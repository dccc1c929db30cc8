#include "formats/plugins/skeleton/request.h"

#include <cstring>

namespace qv::formats {

bool Request::answeredSize(size_t size) const
{
    if (asksSize()) {
        const auto word = static_cast<uint16_t>(size);
        std::memcpy(data(sizeof word).data(), &word, sizeof word);
    }
    return asksSize();
}

ByteSpan Request::data(size_t size) const
{
    require(data_ || size == 0, IFFERR_BADARG);
    return {static_cast<uint8_t*>(data_), size};
}

void Request::give(ByteView item) const
{
    if (!answeredSize(item.size()))
        std::ranges::copy(item, data(item.size()).begin());
}

void Request::giveWord(size_t word) const
{
    require(word <= UINT16_MAX, IFFERR_UNSUPPORTED);
    const uint16_t item[] = {static_cast<uint16_t>(word)};
    give(asBytes(item));
}

void Request::giveText(std::string_view text) const
{
    give(asBytes(std::string(text.substr(0, INT16_MAX - 1)) + '\0'));
}

void Request::takeText(std::string& text) const
{
    if (!answeredSize(text.size() + 1))
        text = reinterpret_cast<const char*>(data(1).data());
}

size_t Request::resolutionSize() const
{
    return sizeof(int32_t) * ((value_ & IFFAXIS_X ? 1 : 0) + (value_ & IFFAXIS_Y ? 1 : 0));
}

void Request::giveResolution(DotsPerInch resolution) const
{
    const int32_t cells[] = {value_ & IFFAXIS_X ? resolution.x : resolution.y, resolution.y};
    give(asBytes(cells).first(resolutionSize()));
}

DotsPerInch Request::takeResolution(DotsPerInch present) const
{
    if (answeredSize(resolutionSize()))
        return present;
    const ByteSpan cells = data(resolutionSize());
    if (value_ & IFFAXIS_X)
        std::memcpy(&present.x, cells.data(), sizeof present.x);
    if (value_ & IFFAXIS_Y)
        std::memcpy(&present.y, cells.last(sizeof present.y).data(), sizeof present.y);
    return present;
}

} // namespace qv::formats
