// Two neighbouring bytes handled as one 16-bit word.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace qv {

/// Two neighbouring bytes of a line read as one little-endian word. A loop that reads its bytes this way gets
/// each into a 16-bit lane of a vector by masking and shifting, where widening them one by one would shuffle.
struct BytePair {
    static_assert(std::endian::native == std::endian::little);

    explicit BytePair(const uint8_t* bytes) { std::memcpy(&word, bytes, sizeof(word)); }

    uint16_t first() const { return word & 0xFF; }
    uint16_t second() const { return word >> 8; }

    /// Writes two bytes in the order of the line.
    static void store(uint8_t* bytes, uint16_t first, uint16_t second)
    {
        const auto pair = static_cast<uint16_t>(first | second << 8);
        std::memcpy(bytes, &pair, sizeof(pair));
    }

    uint16_t word;
};

} // namespace qv
