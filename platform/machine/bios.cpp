/*
 * Serves the BIOS calls from the one board's state and implements the board's keyboard queue and
 * screen text. Keys leave the queue in the order typed, and no call here waits for one.
 */
#include "platform/machine/bios.h"

#include "platform/machine/internal/board.h"

namespace qv::machine {

BiosTime biosTime()
{
    Board& machine = board();
    // Events that are due have to run first, so that the tick count read next is up to date.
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

void Board::typeKey(uint16_t key)
{
    // When the queue is full the new key is dropped and the older ones stay.
    if (keys_.size() < kKeyboardKeys)
        keys_.push_back(key);
}

std::optional<uint16_t> Board::takeKey()
{
    if (keys_.empty())
        return std::nullopt;
    const uint16_t key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<uint16_t> Board::peekKey() const
{
    if (keys_.empty())
        return std::nullopt;
    return keys_.front();
}

void Board::show(char character)
{
    // Dropping the oldest quarter at once spares moving the whole text for every further
    // character.
    if (screen_.size() == kScreenKept)
        screen_.erase(0, kScreenKept / 4);
    screen_.push_back(character);
}

} // namespace qv::machine
