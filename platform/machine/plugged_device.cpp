/*
 * Passes a device's requests to the board and its timeline, naming this plug as the owner where
 * something must be withdrawn on unplugging. The wire log is kept here.
 */
#include "platform/machine/internal/plugged_device.h"

#include "platform/kernel/profile.h"
#include "platform/machine/internal/board.h"

namespace qv::machine {

PluggedDevice::PluggedDevice(Board& board, std::string name, std::string type, std::string configuration)
    : board_(board), name_(std::move(name)), type_(std::move(type)), configuration_(std::move(configuration))
{
}

PluggedDevice::~PluggedDevice() = default;

std::string PluggedDevice::text(std::string_view key, std::string_view fallback) const
{
    return GetPrivateProfileString(name_, key, fallback, configuration_);
}

void PluggedDevice::claimPorts(uint16_t first, uint16_t count, PortWidth width)
{
    board_.claimPorts(*this, first, count, width);
}

DmaChannel& PluggedDevice::claimDma(int channel)
{
    return board_.claimDma(*this, channel);
}

std::span<uint8_t> PluggedDevice::claimMemory(uint32_t physical, uint32_t size)
{
    return board_.claimMemory(*this, physical, size);
}

void PluggedDevice::claimCharacterDevice(std::string_view name, CharacterDevice& device)
{
    board_.claimCharacterDevice(*this, name, device);
}

Nanoseconds PluggedDevice::now() const
{
    return board_.timeline.now();
}

Event PluggedDevice::at(Nanoseconds when, std::function<void()> action)
{
    return board_.timeline.at(*this, when, std::move(action));
}

void PluggedDevice::cancel(Event event)
{
    board_.timeline.cancel(event);
}

void PluggedDevice::spend(Nanoseconds duration)
{
    board_.timeline.spend(duration);
    // Due events run before the device's own code goes on, so a callback can change the device in
    // the middle of the method that called `spend`.
    board_.timeline.runDue();
}

void PluggedDevice::log(std::string line)
{
    // At the limit the oldest line makes room, so the size stays at `kLogKept`.
    if (wireLog.size() == kLogKept)
        wireLog.pop_front();
    wireLog.push_back(std::move(line));
}

uint8_t PluggedDevice::systemBoardPos(int index) const
{
    // Without a Micro Channel system board the registers read 0xFF, like a port that nobody
    // claimed.
    return board_.systemBoard ? board_.systemBoard->pos(index) : 0xFF;
}

} // namespace qv::machine
