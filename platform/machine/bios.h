// The BIOS services that drivers call: the time of day, the keyboard, the screen and the Micro Channel query.
#pragma once

#include "platform/kernel/types.h"

#include <cstdint>
#include <optional>

namespace qv::machine {

/// Timer ticks since midnight, 1193182 / 65536 (about 18.2) a second; the machine is switched on at midnight.
inline constexpr uint32_t kTicksPerDay = 0x1800B0;

struct BiosTime {
    uint32_t ticks = 0;
    /// Midnight has passed since the time was last read.
    bool midnight = false;
};

/// Interrupt 1Ah, function 0: the tick count, kept at 0040:006Ch. Reading clears the midnight flag.
QV_PLATFORM BiosTime biosTime();

/// Interrupt 16h, function 0: takes the next key, scan code in the high byte and character in the low,
/// waiting for it. Only what was typed at the machine's keyboard can come, so with nothing typed it answers
/// nothing at once rather than wait for ever.
QV_PLATFORM std::optional<uint16_t> biosReadKey();
/// Interrupt 16h, function 1: the next key, left waiting; nothing when none is typed.
QV_PLATFORM std::optional<uint16_t> biosPeekKey();

/// Interrupt 10h, function 0Eh: writes a character on the screen as a teletype does.
QV_PLATFORM void biosTeletype(char character);

/// Interrupt 15h, function C4h, subfunction 0: the base port of the POS registers on a Micro Channel machine;
/// nothing (carry set) on an ISA machine.
QV_PLATFORM std::optional<uint16_t> biosPosBase();

} // namespace qv::machine
