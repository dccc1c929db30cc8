/*
 * Writes bytes as two upper-case digits each, the high half first; the blank goes before all but
 * the first, so empty input gives empty text.
 */
#include "standins/hardware/kit/wire_log.h"

namespace qv::hardware {

std::string hexBytes(std::span<const uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

} // namespace qv::hardware
