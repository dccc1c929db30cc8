/*
 * Builds the byte images of dialog lists as strings with zero bytes inside, so a caller must go by
 * the string's length; an empty text closes each list, even one without entries.
 */
#include "acquisition/scanners/framework/list_data.h"

#include <array>
#include <cstdio>

namespace qv::scanners {
namespace {

void appendValue(std::string& list, std::string_view text, uint16_t value)
{
    list += text;
    list += '\0';
    // Low byte first whatever the host's order: 0x2C0 is stored as C0 02.
    list += static_cast<char>(value & 0xFF);
    list += static_cast<char>(value >> 8);
}

} // namespace

std::string textListData(std::initializer_list<std::string_view> texts)
{
    std::string list;
    for (const std::string_view text : texts) {
        list += text;
        list += '\0';
    }
    return list + '\0';
}

std::string valueListData(std::initializer_list<std::pair<std::string_view, uint16_t>> entries)
{
    std::string list;
    for (const auto& [text, value] : entries)
        appendValue(list, text, value);
    return list + '\0';
}

std::string portListData(uint16_t first, uint16_t last, uint16_t step)
{
    std::string list;
    // The unsigned counter can pass 0xFFFF, so a last port there still ends the loop. A step of 0
    // would never end it.
    for (unsigned port = first; port <= last; port += step) {
        std::array<char, 8> text{};
        std::snprintf(text.data(), text.size(), "%Xh", port);
        appendValue(list, text.data(), static_cast<uint16_t>(port));
    }
    return list + '\0';
}

std::string channelListData(std::initializer_list<uint16_t> channels)
{
    std::string list;
    for (const uint16_t channel : channels)
        appendValue(list, "DMA Ch " + std::to_string(channel), channel);
    return list + '\0';
}

} // namespace qv::scanners
