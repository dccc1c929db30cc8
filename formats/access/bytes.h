// Numbers and signatures in a file's bytes.
#pragma once

#include "formats/access/channel.h"

#include <string_view>

namespace qv::formats {

// The index is not checked here, so at + 1 must lie inside the bytes. The bytes 34 12 give 0x1234.
constexpr uint16_t little16(ByteView bytes, size_t at = 0)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

constexpr uint16_t big16(ByteView bytes, size_t at = 0)
{
    return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

constexpr uint32_t little32(ByteView bytes, size_t at = 0)
{
    return little16(bytes, at) | uint32_t{little16(bytes, at + 2)} << 16;
}

constexpr uint64_t little64(ByteView bytes, size_t at = 0)
{
    // The upper half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    return little32(bytes, at) | uint64_t{little32(bytes, at + 4)} << 32;
}

constexpr uint32_t big32(ByteView bytes, size_t at = 0)
{
    return uint32_t{big16(bytes, at)} << 16 | big16(bytes, at + 2);
}

inline std::string_view asText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The memory of a text, an array or any other contiguous range.
template <class Range>
ByteView asBytes(const Range& range)
{
    return {reinterpret_cast<const uint8_t*>(std::data(range)), std::size(range) * sizeof(*std::data(range))};
}

// The multiple must not be 0, and size + multiple - 1 must not overflow. With a multiple of 32768,
// the size 32769 becomes 65536, while 0 and 32768 stay as they are.
constexpr size_t roundUp(size_t size, size_t multiple)
{
    return (size + multiple - 1) / multiple * multiple;
}

} // namespace qv::formats
