// The machine while it is switched on: its chips, its memory, its timeline and the devices plugged in.
#pragma once

#include "platform/kernel/module.h"
#include "platform/machine/device.h"
#include "platform/machine/internal/dma_controller.h"
#include "platform/machine/internal/interrupt_controller.h"
#include "platform/machine/internal/linear_map.h"
#include "platform/machine/internal/system_board.h"
#include "platform/machine/internal/timeline.h"

#include <array>
#include <bitset>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::machine {

class PluggedDevice;

/// A DOS handle's open device.
struct OpenDevice {
    CharacterDevice* device = nullptr;
    DosAccess access = DosAccess::Read;
    bool raw = false;
};

class Board {
public:
    static constexpr size_t kKeyboardKeys = 15;
    static constexpr size_t kScreenKept = 64 * 1024;
    static constexpr int kDosHandles = 20;

    explicit Board(std::string configuration);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    /// Reads the configuration, plugs its devices in and runs the BIOS's start-up look at them.
    std::vector<std::string> plugAll();

    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);
    uint16_t inWord(uint16_t port);
    void outWord(uint16_t port, uint16_t value);
    void idle(uint32_t turns);

    void claimPorts(PluggedDevice& claimant, uint16_t first, uint16_t count, PortWidth width);
    DmaChannel& claimDma(PluggedDevice& claimant, int channel);
    std::span<uint8_t> claimMemory(PluggedDevice& claimant, uint32_t physical, uint32_t size);
    void claimCharacterDevice(PluggedDevice& claimant, std::string_view name, CharacterDevice& device);
    CharacterDevice* characterDevice(std::string_view name) const;
    PluggedDevice* plugged(std::string_view name) const;
    Device* deviceOfType(std::string_view type) const;

    void typeKey(uint16_t key);
    std::optional<uint16_t> takeKey();
    std::optional<uint16_t> peekKey() const;
    void show(char character);
    const std::string& screen() const { return screen_; }

    Timeline timeline;
    LinearMap memory;
    InterruptController interrupts;
    std::optional<SystemBoard> systemBoard;
    std::array<std::optional<OpenDevice>, kDosHandles> dosHandles;

private:
    struct Claimant {
        Device* device = nullptr;
        PluggedDevice* plug = nullptr;
    };
    struct Memory {
        uint32_t first, size;
        PluggedDevice* plug;
    };

    /// The device behind the port, with the time of the cycle spent and due events run.
    const Claimant& cycle(uint16_t port);
    void addChip(Device& chip, uint16_t first, uint16_t count, uint16_t step = 1);
    void claim(const Claimant& claimant, uint16_t first, uint16_t count, uint16_t step, PortWidth width);
    std::string holderOf(const Claimant& claimant) const;
    void plugSection(const std::string& section, std::vector<std::string>& problems);
    void readMachineSection();
    void unplug(PluggedDevice& plug);
    /// What the BIOS writes into its data area at start-up: the parallel ports it finds.
    void startBios();
    /// Runs a device's code; what it throws goes to its wire log, and the bus answers as if nobody did.
    template <class Call>
    auto guardedCall(const Claimant& claimant, Call call, decltype(call()) failure) -> decltype(call());

    std::string configuration_;
    std::array<DmaChannel, 8> channels_;
    DmaController firstDma_;
    DmaController secondDma_;
    PageRegisters pageRegisters_;

    std::vector<Claimant> claimants_;
    std::vector<uint8_t> portOwner_;
    std::bitset<65536> wide_;
    std::vector<Memory> memoryClaims_;
    std::map<std::string, std::pair<CharacterDevice*, PluggedDevice*>> characterDevices_;

    std::vector<std::unique_ptr<PluggedDevice>> plugged_;
    std::vector<Library> modules_;

    std::deque<uint16_t> keys_;
    std::string screen_;
};

/// The machine, switched on from its configuration if it is not.
Board& board();
/// The machine if it is on.
Board* runningBoard();

} // namespace qv::machine

namespace qv::machine {

/// A number in decimal, or in hexadecimal as "0x2B8" or "2B8h".
std::optional<int64_t> parseNumber(std::string_view text);

/// The registered device type of that name, in any case.
const DeviceType* findDeviceType(std::string_view name);

} // namespace qv::machine

namespace qv::machine {

/// Opens handles 0 to 2 on the console, as DOS gives them to every program.
void openStandardHandles(Board& machine);

} // namespace qv::machine
