#include "platform/machine/internal/dma_controller.h"

#include "platform/machine/internal/linear_map.h"

namespace qv::machine {
namespace {

enum Register {
    kStatus = 8, // read; the command when written
    kRequest = 9,
    kSingleMask = 10,
    kMode = 11,
    kClearFlipFlop = 12,
    kMasterClear = 13, // write; the temporary register when read
    kClearMasks = 14,
    kAllMasks = 15,
};

constexpr uint8_t kModeTransfer = 0x0C;
constexpr uint8_t kModeAutoInit = 0x10;
constexpr uint8_t kModeDecrement = 0x20;
constexpr uint8_t kModeCascade = 0xC0;
constexpr uint8_t kCommandDisable = 0x04;

/// The page register of each channel, as an offset from 80h.
constexpr int kPagePorts[8] = {7, 3, 1, 2, 0xF, 0xB, 9, 0xA};

std::array<bool, 4> readiness(std::span<const DmaChannel, 4> channels)
{
    std::array<bool, 4> ready{};
    for (size_t index = 0; index < 4; ++index)
        ready[index] = channels[index].ready();
    return ready;
}

} // namespace

// --- The channel, as the card sees it.

bool DmaChannel::ready() const
{
    return !masked_ && controllerEnabled_ && (mode_ & kModeCascade) != kModeCascade && number_ != 4;
}

DmaChannel::Direction DmaChannel::direction() const
{
    switch (mode_ & kModeTransfer) {
    case 0x04:
        return Direction::ToMemory;
    case 0x08:
        return Direction::FromMemory;
    default:
        return Direction::Verify;
    }
}

size_t DmaChannel::remaining() const
{
    return (size_t{count_} + 1) * (moves16Bits() ? 2 : 1);
}

uint32_t DmaChannel::linearAddress() const
{
    if (moves16Bits())
        return uint32_t{page_ & 0xFEu} << 16 | uint32_t{address_} << 1;
    return uint32_t{page_} << 16 | address_;
}

void DmaChannel::step()
{
    address_ = static_cast<uint16_t>(mode_ & kModeDecrement ? address_ - 1 : address_ + 1);
    if (count_-- != 0)
        return;
    terminalCount_ = true;
    if (mode_ & kModeAutoInit) {
        address_ = baseAddress_;
        count_ = baseCount_;
    } else {
        masked_ = true;
    }
}

template <class Move>
size_t DmaChannel::transfer(size_t bytes, Direction wanted, Move move)
{
    if (!ready() || direction() != wanted)
        return 0;
    const size_t unit = moves16Bits() ? 2 : 1;
    size_t moved = 0;
    while (moved + unit <= bytes && ready()) {
        for (size_t byte = 0; byte < unit; ++byte)
            move(memory_->linear(linearAddress() + static_cast<uint32_t>(byte)), moved + byte);
        moved += unit;
        step();
    }
    return moved;
}

size_t DmaChannel::toMemory(std::span<const uint8_t> bytes)
{
    // A write where no memory answers is lost, as it is on the bus.
    return transfer(bytes.size(), Direction::ToMemory, [&](uint8_t* target, size_t index) {
        if (target)
            *target = bytes[index];
    });
}

size_t DmaChannel::fromMemory(std::span<uint8_t> bytes)
{
    return transfer(bytes.size(), Direction::FromMemory,
                    [&](const uint8_t* source, size_t index) { bytes[index] = source ? *source : 0xFF; });
}

// --- The controller, as the processor sees it.

DmaController::DmaController(bool second, std::span<DmaChannel, 4> channels)
    : second_(second), channels_(channels)
{
}

int DmaController::registerOf(uint16_t port) const
{
    return second_ ? (port - 0xC0) / 2 : port;
}

uint8_t DmaController::in(uint16_t port)
{
    const int reg = registerOf(port);
    if (reg < kStatus)
        return readCounter(channels_[reg / 2], reg % 2 != 0);
    if (reg == kStatus) {
        uint8_t status = 0;
        for (int index = 0; index < 4; ++index) {
            DmaChannel& channel = channels_[index];
            status |= static_cast<uint8_t>((channel.terminalCount_ || channel.terminalCountStuck_ ? 1 : 0)
                                           << index);
            status |= static_cast<uint8_t>((channel.softwareRequest_ ? 0x10 : 0) << index);
            channel.terminalCount_ = false;
        }
        return status;
    }
    return reg == kMasterClear ? temporary_ : 0xFF;
}

void DmaController::out(uint16_t port, uint8_t value)
{
    const std::array<bool, 4> before = readiness(channels_);
    write(registerOf(port), value);
    for (size_t index = 0; index < 4; ++index) {
        DmaChannel& channel = channels_[index];
        if (!before[index] && channel.ready() && channel.owner_)
            channel.owner_->dmaReady(channel);
    }
}

void DmaController::write(int reg, uint8_t value)
{
    DmaChannel& selected = channels_[value & 3];
    switch (reg) {
    case kStatus:
        for (DmaChannel& channel : channels_)
            channel.controllerEnabled_ = !(value & kCommandDisable);
        break;
    case kRequest:
        selected.softwareRequest_ = (value & 4) != 0;
        break;
    case kSingleMask:
        selected.masked_ = (value & 4) != 0;
        break;
    case kMode:
        selected.mode_ = value & 0xFC;
        break;
    case kClearFlipFlop:
        highByte_ = false;
        break;
    case kMasterClear:
        masterClear();
        break;
    case kClearMasks:
        for (DmaChannel& channel : channels_)
            channel.masked_ = false;
        break;
    case kAllMasks:
        for (int index = 0; index < 4; ++index)
            channels_[index].masked_ = (value >> index & 1) != 0;
        break;
    default:
        writeCounter(channels_[reg / 2], reg % 2 != 0, value);
    }
}

uint8_t DmaController::readCounter(DmaChannel& channel, bool count)
{
    const uint16_t value = count ? channel.count_ : channel.address_;
    const bool high = std::exchange(highByte_, !highByte_);
    return static_cast<uint8_t>(high ? value >> 8 : value);
}

void DmaController::writeCounter(DmaChannel& channel, bool count, uint8_t value)
{
    uint16_t& base = count ? channel.baseCount_ : channel.baseAddress_;
    const bool high = std::exchange(highByte_, !highByte_);
    base = static_cast<uint16_t>(high ? (base & 0x00FF) | value << 8 : (base & 0xFF00) | value);
    (count ? channel.count_ : channel.address_) = base;
}

void DmaController::masterClear()
{
    highByte_ = false;
    temporary_ = 0;
    for (DmaChannel& channel : channels_) {
        channel.masked_ = true;
        channel.terminalCount_ = false;
        channel.softwareRequest_ = false;
        channel.controllerEnabled_ = true;
    }
}

// --- Page registers.

PageRegisters::PageRegisters(std::span<DmaChannel, 8> channels) : channels_(channels) {}

uint8_t PageRegisters::in(uint16_t port)
{
    return registers_[port & 0xF];
}

void PageRegisters::out(uint16_t port, uint8_t value)
{
    registers_[port & 0xF] = value;
    for (int channel = 0; channel < 8; ++channel)
        if (kPagePorts[channel] == (port & 0xF))
            channels_[channel].page_ = value;
}

} // namespace qv::machine
