// The socket side of the machine: what a simulated card plugs into.
//
// A device type registers itself with a `DeviceType` at namespace scope of its module. When the machine's
// configuration names the type, the machine loads that module, builds the device from its section and hands
// it a `Socket`, through which the device claims ports, a DMA channel, a memory window or a DOS character
// device, reads its settings, keeps time and writes its wire log. Drivers never see any of this.
#pragma once

#include "platform/kernel/types.h"
#include "platform/machine/dos_devices.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::machine {

using Nanoseconds = std::chrono::nanoseconds;

/// Thrown while a device is being plugged: a setting it cannot use, or a claim that another device holds.
struct PlugError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One of the eight channels of the two 8237 controllers, as the card that claimed it sees it.
class QV_PLATFORM DmaChannel {
public:
    enum class Direction { Verify, ToMemory, FromMemory };

    int number() const { return number_; }
    /// Channels 5 to 7 move 16-bit words.
    bool moves16Bits() const { return number_ >= 4; }

    /// Unmasked, its controller enabled, and programmed for a transfer.
    bool ready() const;
    Direction direction() const;
    /// Bytes left before the terminal count.
    size_t remaining() const;

    /// Moves the bytes into memory at the programmed address, as far as the count goes, and answers how many
    /// moved: none unless the channel is ready and programmed to write memory. A word channel moves pairs.
    size_t toMemory(std::span<const uint8_t> bytes);
    /// Reads bytes from memory in the same way.
    size_t fromMemory(std::span<uint8_t> bytes);

private:
    friend class DmaController;
    friend class PageRegisters;
    friend class Board;

    template <class Move>
    size_t transfer(size_t bytes, Direction wanted, Move move);
    uint32_t linearAddress() const;
    void step();

    int number_ = 0;
    uint16_t baseAddress_ = 0, baseCount_ = 0, address_ = 0, count_ = 0;
    uint8_t mode_ = 0;
    uint8_t page_ = 0;
    bool masked_ = true;
    bool controllerEnabled_ = true;
    bool terminalCount_ = false;
    /// A fault of the controller: the status register reports the terminal count whether it was reached.
    bool terminalCountStuck_ = false;
    bool softwareRequest_ = false;
    class Device* owner_ = nullptr;
    class LinearMap* memory_ = nullptr;
};

/// A card on the bus. Each port cycle on a claimed port reaches it; a 16-bit cycle reaches `inWord` and
/// `outWord` only on ports claimed 16 bits wide, and is two byte cycles on the others, as on the ISA bus.
class QV_PLATFORM Device {
public:
    virtual ~Device();

    virtual uint8_t in(uint16_t port) = 0;
    virtual void out(uint16_t port, uint8_t value) = 0;
    virtual uint16_t inWord(uint16_t port);
    virtual void outWord(uint16_t port, uint16_t value);

    /// The claimed channel has just become ready; a card that holds data for it moves them now.
    virtual void dmaReady(DmaChannel& channel);
};

enum class PortWidth { Bits8, Bits16 };

/// A point on the machine's timeline, for `Socket::cancel`.
struct Event {
    Nanoseconds at{};
    uint64_t sequence = 0;
};

/// What the machine offers the device that it plugs. It lives as long as the device.
class QV_PLATFORM Socket {
public:
    /// The name of the device's section in the configuration.
    virtual const std::string& name() const = 0;

    /// A setting of the device's section, or the fallback.
    virtual std::string text(std::string_view key, std::string_view fallback = {}) const = 0;
    /// A number in decimal, in hexadecimal as "0x2B8" or "2B8h", or the fallback when the key is missing.
    /// Throws `PlugError` for a value that is no number.
    int64_t number(std::string_view key, int64_t fallback) const;
    /// The same, and throws `PlugError` for a value outside `lowest` to `highest`.
    int64_t number(std::string_view key, int64_t fallback, int64_t lowest, int64_t highest) const;

    /// Claims fail with `PlugError` when another device holds any of what it claims.
    virtual void claimPorts(uint16_t first, uint16_t count, PortWidth width = PortWidth::Bits8) = 0;
    virtual DmaChannel& claimDma(int channel) = 0;
    /// Physical memory from A0000h to FFFFFh, which the device then owns: what drivers read and write
    /// through their pointers is what the device sees here. It starts filled with 0xFF.
    virtual std::span<uint8_t> claimMemory(uint32_t physical, uint32_t size) = 0;
    /// A DOS character device that drivers open by this name.
    virtual void claimCharacterDevice(std::string_view name, CharacterDevice& device) = 0;

    /// The machine's time. While an event runs, the time at which it was due.
    virtual Nanoseconds now() const = 0;
    /// Runs the action at that time or, since time passes only while drivers use the machine, at the first
    /// port access, BIOS call or idle loop after it.
    virtual Event at(Nanoseconds when, std::function<void()> action) = 0;
    virtual void cancel(Event event) = 0;

    /// The device's own code runs that long, as a driver's code does while it waits for its hardware: the
    /// time passes, and the events that come due meanwhile run. For calls that answer when they are done,
    /// such as those of a character device.
    virtual void spend(Nanoseconds duration) = 0;

    /// Appends a line to the device's wire log, which tests read back.
    virtual void log(std::string line) = 0;

    /// The system board's POS register (0 to 7) on a Micro Channel machine; 0xFF on an ISA machine.
    virtual uint8_t systemBoardPos(int index) const = 0;

protected:
    ~Socket() = default;
};

/// Registers a kind of device under a name for as long as it exists. A factory that answers no device
/// plugs nothing: the card is absent.
class QV_PLATFORM DeviceType {
public:
    using Factory = std::unique_ptr<Device> (*)(Socket& socket);

    DeviceType(std::string_view name, Factory factory);
    ~DeviceType();
    DeviceType(const DeviceType&) = delete;
    DeviceType& operator=(const DeviceType&) = delete;

    const std::string& name() const { return name_; }
    Factory factory() const { return factory_; }

private:
    std::string name_;
    Factory factory_;
};

/// The first device of that type that is plugged in, switching the machine on if it is not: how a vendor
/// library finds the card behind its calls. Null when there is none.
QV_PLATFORM Device* findPluggedDevice(std::string_view type);

} // namespace qv::machine
