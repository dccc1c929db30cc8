/*
 * Runs the machine's bus: it routes port accesses to the devices that claimed the ports, and keeps
 * the claims on ports, DMA channels, adapter memory and DOS device names. An access first spends
 * bus time and runs the events due, then finds the port's owner, a byte that indexes claimants_.
 * The system chips claim their ports in the constructor, plugged devices while they are being
 * built. A claim that collides throws PlugError before anything is recorded.
 */
#include "platform/machine/internal/board.h"

#include "platform/kernel/text.h"
#include "platform/machine/internal/plugged_device.h"
#include "platform/machine/ports.h"

#include <algorithm>
#include <cstring>

namespace qv::machine {
namespace {

constexpr uint32_t kMemoryEnd = LinearMap::kPhysicalWindows * LinearMap::kWindow;

constexpr uint32_t kBiosDataArea = 0x400;

std::string hex(uint32_t value)
{
    return formatText("%Xh", value);
}

} // namespace

// The interrupts member is built from timeline and memory, and members are built in the order of
// their declaration, so both have to be declared before it.
Board::Board(std::string configuration)
    : interrupts(timeline, timeline.now(), memory.physical(kBiosDataArea)),
      configuration_(std::move(configuration)),
      firstDma_(false, std::span(channels_).first<4>()),
      secondDma_(true, std::span(channels_).last<4>()),
      pageRegisters_(channels_),
      portOwner_(65536, 0)
{
    for (int channel = 0; channel < 8; ++channel) {
        channels_[channel].number_ = channel;
        channels_[channel].memory_ = &memory;
    }
    // Slot 0 is a claimant without a device. Ports start with owner 0, so an unclaimed port leads
    // here without a special case.
    claimants_.push_back({});
    addChip(firstDma_, 0x00, 16);
    // The second controller's registers lie two ports apart, so its 16 ports are the even ones
    // from C0h to DEh.
    addChip(secondDma_, 0xC0, 16, 2);
    addChip(pageRegisters_, 0x80, 16);
    addChip(interrupts, 0x20, 2);
    addChip(interrupts, 0xA0, 2);
}

Board::~Board()
{
    // The device plugged last goes first. The loop ends only because unplug takes the device off
    // plugged_.
    while (!plugged_.empty())
        unplug(*plugged_.back());
    // The devices are gone, so their modules may go.
    while (!modules_.empty())
        modules_.pop_back();
}

// --- The bus.

const Board::Claimant& Board::cycle(uint16_t port)
{
    // Time moves before the access, so the device is read or written in the state it has at that
    // moment, with earlier events already carried out.
    timeline.spend(kBusCycle);
    timeline.runDue();
    return claimants_[portOwner_[port]];
}

// Keeps a device's exception from reaching the code that accessed the port: a plugged device logs
// it, and the caller gets the failure value. Only exceptions derived from std::exception are
// caught.
template <class Call>
auto Board::guardedCall(const Claimant& claimant, Call call, decltype(call()) failure) -> decltype(call())
{
    try {
        return call();
    } catch (const std::exception& error) {
        if (claimant.plug)
            claimant.plug->log(std::string("device failed: ") + error.what());
        return failure;
    }
}

uint8_t Board::in(uint16_t port)
{
    const Claimant& claimant = cycle(port);
    // An unclaimed port reads as FFh. So does one whose claimant has no device filled in yet.
    if (!claimant.device)
        return 0xFF;
    return guardedCall(
        claimant, [&] { return claimant.device->in(port); }, uint8_t{0xFF});
}

void Board::out(uint16_t port, uint8_t value)
{
    const Claimant& claimant = cycle(port);
    // The comma expression gives the void call a value, which guardedCall needs to return.
    if (claimant.device)
        guardedCall(
            claimant, [&] { return (claimant.device->out(port, value), 0); }, 0);
}

uint16_t Board::inWord(uint16_t port)
{
    // A word at an 8-bit port becomes two byte accesses, low byte first, each with its own bus
    // cycle and perhaps its own device. The cast wraps the port after FFFFh to 0.
    if (!wide_[port]) {
        const uint8_t low = in(port);
        return static_cast<uint16_t>(low | in(static_cast<uint16_t>(port + 1)) << 8);
    }
    const Claimant& claimant = cycle(port);
    return guardedCall(
        claimant, [&] { return claimant.device->inWord(port); }, uint16_t{0xFFFF});
}

void Board::outWord(uint16_t port, uint16_t value)
{
    if (!wide_[port]) {
        out(port, static_cast<uint8_t>(value));
        out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
        return;
    }
    const Claimant& claimant = cycle(port);
    guardedCall(
        claimant, [&] { return (claimant.device->outWord(port, value), 0); }, 0);
}

void Board::idle(uint32_t turns)
{
    timeline.spend(kLoopTurn * turns);
    timeline.runDue();
}

// --- Claims.

void Board::addChip(Device& chip, uint16_t first, uint16_t count, uint16_t step)
{
    claim({&chip, nullptr}, first, count, step, PortWidth::Bits8);
}

std::string Board::holderOf(const Claimant& claimant) const
{
    return claimant.plug ? claimant.plug->name() : std::string("the system board");
}

// Checks the whole range before it writes to any table, so a refused claim leaves the ports as
// they were. A port that the same claimant already holds is refused as well.
void Board::claim(const Claimant& claimant, uint16_t first, uint16_t count, uint16_t step, PortWidth width)
{
    // The last port is worked out in 32 bits, so a range past FFFFh is noticed instead of
    // wrapping: C0h with 16 ports at step 2 ends at C0h + 15 * 2 = DEh.
    if (count == 0 || first + uint32_t{count - 1u} * step > 0xFFFF)
        throw PlugError("There are no ports " + hex(first) + " to " +
                        hex(first + uint32_t{count} * step - 1) + ".");
    for (uint32_t index = 0; index < count; ++index)
        if (const uint8_t owner = portOwner_[first + index * step])
            throw PlugError("Port " + hex(first + index * step) + " belongs to " +
                            holderOf(claimants_[owner]) + ".");
    // A claimant with several ranges keeps one slot. Plugged devices are matched by their socket,
    // as their device may still be null, and system chips by the device, as they have no socket.
    size_t slot = 1;
    while (slot < claimants_.size() && (claimant.plug ? claimants_[slot].plug != claimant.plug
                                                      : claimants_[slot].device != claimant.device))
        ++slot;
    if (slot == claimants_.size()) {
        // The owner is stored in one byte, so slots end at 255.
        if (slot > 255)
            throw PlugError("The bus has no room for more devices.");
        claimants_.push_back(claimant);
    }
    for (uint32_t index = 0; index < count; ++index) {
        portOwner_[first + index * step] = static_cast<uint8_t>(slot);
        wide_[first + index * step] = width == PortWidth::Bits16;
    }
}

void Board::claimPorts(PluggedDevice& claimant, uint16_t first, uint16_t count, PortWidth width)
{
    // The device is being built, so its ports name the socket; `plugSection` fills the device in.
    claim({nullptr, &claimant}, first, count, 1, width);
}

DmaChannel& Board::claimDma(PluggedDevice& claimant, int channel)
{
    // Channel 4 joins the two DMA controllers and serves no device.
    if (channel < 0 || channel > 7 || channel == 4)
        throw PlugError("There is no DMA channel " + std::to_string(channel) + ".");
    auto holds = [&](const PluggedDevice& plug) {
        return std::ranges::count(plug.channels, &channels_[channel]) > 0;
    };
    for (const auto& plug : plugged_)
        if (holds(*plug))
            throw PlugError("DMA channel " + std::to_string(channel) + " belongs to " + plug->name() + ".");
    // The claimant is asked apart from plugged_, so that a device that claims a channel twice gets
    // a message of its own.
    if (holds(claimant))
        throw PlugError("DMA channel " + std::to_string(channel) + " is claimed twice.");
    claimant.channels.push_back(&channels_[channel]);
    return channels_[channel];
}

std::span<uint8_t> Board::claimMemory(PluggedDevice& claimant, uint32_t physical, uint32_t size)
{
    if (physical < LinearMap::kAdapterSpace || size == 0 || size > kMemoryEnd - physical)
        throw PlugError("Adapter memory lies from A0000h to FFFFFh, not at " + hex(physical) + ".");
    for (const Memory& held : memoryClaims_)
        if (physical < held.first + held.size && held.first < physical + size)
            throw PlugError("Memory at " + hex(held.first) + " belongs to " + held.plug->name() + ".");
    memoryClaims_.push_back({physical, size, &claimant});
    // The span is the machine's memory itself, so what the device writes there is what physical
    // addresses read.
    return {memory.physical(physical), size};
}

void Board::claimCharacterDevice(PluggedDevice& claimant, std::string_view name, CharacterDevice& device)
{
    // Names are kept in upper case, and characterDevice looks them up the same way, so case does
    // not matter.
    const std::string key = upperCase(name);
    if (key.empty() || key.size() > 8 || key.find_first_of(".\\/: ") != std::string::npos)
        throw PlugError("\"" + key + "\" is no name of a DOS device.");
    if (key == "CON" || characterDevices_.contains(key))
        throw PlugError("The DOS device " + key + " is there already.");
    // Only the address of the device is kept, so the device has to live as long as this entry.
    characterDevices_[key] = {&device, &claimant};
}

CharacterDevice* Board::characterDevice(std::string_view name) const
{
    const auto found = characterDevices_.find(upperCase(name));
    return found == characterDevices_.end() ? nullptr : found->second.first;
}

Device* Board::deviceOfType(std::string_view type) const
{
    // If several devices have the type, the first in plugged_ answers.
    for (const auto& plug : plugged_)
        if (equalsIgnoringCase(plug->type(), type))
            return plug->device.get();
    return nullptr;
}

// The socket stays the property of plugged_, so the pointer is good only until the device is
// unplugged.
PluggedDevice* Board::plugged(std::string_view name) const
{
    for (const auto& plug : plugged_)
        if (equalsIgnoringCase(plug->name(), name))
            return plug.get();
    return nullptr;
}

} // namespace qv::machine
