// The MS-900's link adapter: bytes to and from the board's processor, and the packets made of them.
//
// A packet is a 16-bit little-endian body length and the body; a packet from the board has a body of 6 to
// 1021 bytes. Every wait for a byte is a bounded number of polls, so a silent board fails the exchange.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qv::grabbers::ms900 {

inline constexpr size_t kShortestBody = 6;
inline constexpr size_t kLongestBody = 1021;

/// Holds the board's processor in reset and lets it go, which starts its boot loader.
void resetLink();
/// The link is up: packets can be exchanged.
bool linkUsable();
/// Sends the file raw, in chunks of 512 bytes; false when it cannot be read or a byte is not taken.
bool sendBootFile(std::string_view path);

/// Receives a packet's body; false for a silent board, a broken link or a length out of range.
bool receivePacket(std::vector<uint8_t>& body);
bool sendPacket(std::span<const uint8_t> body);

} // namespace qv::grabbers::ms900
