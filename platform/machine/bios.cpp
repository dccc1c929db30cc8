#include "platform/machine/bios.h"

#include "platform/machine/internal/board.h"

namespace qv::machine {

BiosTime biosTime()
{
    Board& machine = board();
    machine.timeline.runDue();
    return machine.interrupts.time(true);
}

std::optional<uint16_t> biosReadKey()
{
    return board().takeKey();
}

std::optional<uint16_t> biosPeekKey()
{
    return board().peekKey();
}

void biosTeletype(char character)
{
    board().show(character);
}

std::optional<uint16_t> biosPosBase()
{
    if (!board().systemBoard)
        return std::nullopt;
    return SystemBoard::kPosBase;
}

} // namespace qv::machine
