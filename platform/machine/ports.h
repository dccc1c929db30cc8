// The processor's side of the bus: port cycles, idle loops and interrupts.
//
// The bus is simulated. Every cycle takes `kBusCycle` of the machine's time and every idle loop turn
// `kLoopTurn`, so a wait that counts turns or polls is a real limit of time, and time moves on in the
// platform's clock as well. A port that no device claimed reads 0xFF. On power-on the interrupt controller's
// mask (port 21h) is B8h, as the BIOS leaves it.
#pragma once

#include "platform/kernel/types.h"

#include <chrono>
#include <cstdint>

namespace qv::machine {

inline constexpr std::chrono::nanoseconds kBusCycle{1000};
inline constexpr std::chrono::nanoseconds kLoopTurn{250};

QV_PLATFORM uint8_t inp(uint16_t port);
QV_PLATFORM void outp(uint16_t port, uint8_t value);
/// A 16-bit cycle; on a port of an 8-bit card it is two cycles, the low byte at `port` and the high at `port
/// + 1`.
QV_PLATFORM uint16_t inpw(uint16_t port);
QV_PLATFORM void outpw(uint16_t port, uint16_t value);

/// An empty loop of that many turns.
QV_PLATFORM void idle(uint32_t turns);

/// The interrupt flag (cli and sti). No driver installs a handler; what the flag stops is the timer tick, so
/// the BIOS tick count stands still while interrupts are off, and gains one tick when they come back on.
/// Masking IRQ 0 at the interrupt controller does the same.
QV_PLATFORM void disableInterrupts();
QV_PLATFORM void enableInterrupts();
QV_PLATFORM bool interruptsEnabled();

/// Keeps the interrupt flag and the interrupt controllers' masks as they were, and restores them however the
/// scope ends: a driver holds one in every export that touches them.
class QV_PLATFORM SavedInterrupts {
public:
    SavedInterrupts();
    ~SavedInterrupts();
    SavedInterrupts(const SavedInterrupts&) = delete;
    SavedInterrupts& operator=(const SavedInterrupts&) = delete;

private:
    bool enabled_;
    uint8_t masterMask_;
    uint8_t slaveMask_;
};

} // namespace qv::machine
