// Decoding the run-length packets of PCX rows.
#pragma once

#include "formats/access/channel.h"

namespace qv::formats::pcx {

/// How far past the row's end the decoders may write: bytes that fill the row to a whole word or piece,
/// and what a packet brings beyond the row's end, which starts the next row.
inline constexpr size_t kRowSlack = 64;

/// Decodes the packet that starts with these two bytes, and answers how many of them it used.
size_t decodePacket(const uint8_t* packet, uint8_t*& next);

/// Decodes the packets among `codes` while `next` is before `end`, and answers how many bytes it used.
/// It may leave up to a block's worth of packets at the end of `codes` for `decodePacket`.
size_t decodePackets(ByteView codes, uint8_t*& next, const uint8_t* end);

} // namespace qv::formats::pcx
