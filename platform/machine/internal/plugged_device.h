// A device in its socket: its section of the configuration, its claims and its wire log.
#pragma once

#include "platform/machine/device.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace qv::machine {

class Board;

// Stands between a device and the board: the factory receives it as its `Socket`, and claims and
// events go on to the board under this object's address. `Board::unplug` finds them again by that
// address, so the object must neither move nor be copied.
class PluggedDevice final : public Socket {
public:
    // Counted in lines; at this size `log` drops the oldest line for each new one.
    static constexpr size_t kLogKept = 100000;

    PluggedDevice(Board& board, std::string name, std::string type, std::string configuration);
    ~PluggedDevice();
    PluggedDevice(const PluggedDevice&) = delete;
    PluggedDevice& operator=(const PluggedDevice&) = delete;

    const std::string& name() const override { return name_; }
    const std::string& type() const { return type_; }
    std::string text(std::string_view key, std::string_view fallback) const override;

    void claimPorts(uint16_t first, uint16_t count, PortWidth width) override;
    DmaChannel& claimDma(int channel) override;
    std::span<uint8_t> claimMemory(uint32_t physical, uint32_t size) override;
    void claimCharacterDevice(std::string_view name, CharacterDevice& device) override;

    Nanoseconds now() const override;
    Event at(Nanoseconds when, std::function<void()> action) override;
    void cancel(Event event) override;

    void spend(Nanoseconds duration) override;
    void log(std::string line) override;
    uint8_t systemBoardPos(int index) const override;

    // Null while the factory runs, so claims made in a device's constructor are recorded without
    // it; `Board::plugSection` fills the pointer in afterwards.
    std::unique_ptr<Device> device;
    std::vector<DmaChannel*> channels;
    std::deque<std::string> wireLog;

private:
    Board& board_;
    std::string name_;
    std::string type_;
    std::string configuration_;
};

} // namespace qv::machine
