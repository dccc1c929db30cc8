// The lists that a driver's setup and configuration dialogs offer, laid out as their `RawData` resources
// hold them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace qv::scanners {

/// Texts, each ended by a zero byte, and an empty text after the last: DPIS, HALFTONES, GAMMAS, LIGHTS.
std::string textListData(std::initializer_list<std::string_view> texts);

/// Texts, each followed by its 16-bit value (low byte first), and an empty text after the last: IOPORTS,
/// DMACHS.
std::string valueListData(std::initializer_list<std::pair<std::string_view, uint16_t>> entries);

/// The I/O ports from `first` to `last` in steps of `step`, named as "2C0h".
std::string portListData(uint16_t first, uint16_t last, uint16_t step);

/// System DMA channels, named as "DMA Ch 5".
std::string channelListData(std::initializer_list<uint16_t> channels);

} // namespace qv::scanners
