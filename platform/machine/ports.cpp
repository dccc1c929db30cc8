/*
 * Forwards the processor's port cycles, idle loops and interrupt flag to the board. They go
 * through `board()`, so the first such call switches on a machine that was off.
 */
#include "platform/machine/ports.h"

#include "platform/machine/internal/board.h"

namespace qv::machine {

uint8_t inp(uint16_t port)
{
    return board().in(port);
}

void outp(uint16_t port, uint8_t value)
{
    board().out(port, value);
}

uint16_t inpw(uint16_t port)
{
    return board().inWord(port);
}

void outpw(uint16_t port, uint16_t value)
{
    board().outWord(port, value);
}

void idle(uint32_t turns)
{
    board().idle(turns);
}

void disableInterrupts()
{
    board().interrupts.setEnabled(false);
}

void enableInterrupts()
{
    board().interrupts.setEnabled(true);
}

bool interruptsEnabled()
{
    return board().interrupts.enabled();
}

// Reads through `board()` as well, so creating one can switch the machine on.
SavedInterrupts::SavedInterrupts()
    : enabled_(interruptsEnabled()),
      masterMask_(board().interrupts.masterMask()),
      slaveMask_(board().interrupts.slaveMask())
{
}

SavedInterrupts::~SavedInterrupts()
{
    // A machine switched off in between has nothing left to restore.
    if (Board* running = runningBoard()) {
        // Both setters bring the tick count up to date, so a tick held back during the scope is
        // counted once the restored state lets ticks through.
        running->interrupts.setMasks(masterMask_, slaveMask_);
        running->interrupts.setEnabled(enabled_);
    }
}

} // namespace qv::machine
