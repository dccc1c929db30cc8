// Dynamic data exchange: two windows, most often of two tasks, that talk by posting each other messages.
// The names are global atoms; the data travels in global blocks allocated with GMEM_DDESHARE, which outlive
// the task that made them. Whoever the release bit names frees a block: the receiver when it is set, else
// the sender once the receiver has acknowledged it.
#pragma once

#include "platform/kernel/atom.h"
#include "platform/kernel/memory.h"

/// wParam: the window that sends each of them.
inline constexpr uint16_t WM_DDE_INITIATE = 0x03E0;  ///< sent to all: (application atom, topic atom)
inline constexpr uint16_t WM_DDE_TERMINATE = 0x03E1; ///< 0
inline constexpr uint16_t WM_DDE_ADVISE = 0x03E2;    ///< (`DDEADVISE` block, item atom)
inline constexpr uint16_t WM_DDE_UNADVISE = 0x03E3;  ///< (format, item atom)
/// Answers an initiate with (application atom, topic atom), which the initiator deletes; anything else
/// with (`DDE_F` status, the item atom or the block of an execute).
inline constexpr uint16_t WM_DDE_ACK = 0x03E4;
inline constexpr uint16_t WM_DDE_DATA = 0x03E5;    ///< (`DDEDATA` block, item atom)
inline constexpr uint16_t WM_DDE_REQUEST = 0x03E6; ///< (format, item atom)
inline constexpr uint16_t WM_DDE_POKE = 0x03E7;    ///< (`DDEPOKE` block, item atom)
inline constexpr uint16_t WM_DDE_EXECUTE = 0x03E8; ///< (0, block of command text)

/// Bits of an acknowledgement's status.
inline constexpr uint16_t DDE_FACK = 0x8000;
inline constexpr uint16_t DDE_FBUSY = 0x4000;

/// Bits of the first word of a data, poke or advise block.
inline constexpr uint16_t DDE_FACKREQ = 0x8000;   ///< data: the receiver is to acknowledge it
inline constexpr uint16_t DDE_FDEFERUPD = 0x4000; ///< advise: announce changes without their data
inline constexpr uint16_t DDE_FRELEASE = 0x2000;  ///< data, poke: the receiver frees the block
inline constexpr uint16_t DDE_FRESPONSE = 0x1000; ///< data: it answers a request

/// The blocks begin with their flags and the clipboard format of what follows.
struct DDEHEADER {
    uint16_t flags = 0;
    int16_t cfFormat = 0;
};
