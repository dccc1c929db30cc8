// The example card: a line-scan camera on an ISA card, small and complete, to show how a device is written.
//
// Settings of its section: Port (330h), Dma (3), Memory (D8000h, a 16 KB window), Width (256 pixels, at
// most 16384) and Faults (standins/hardware/kit/faults.h). Two ports from the base:
//
//     base + 0   written: a command; read: the status
//     base + 1   written: a parameter byte, queued for the next command; read: the next reply byte
//
// Status bits: 01h a reply byte waits, 02h busy, 04h the last line has arrived, 80h the last command was
// refused (an unknown command, or a line beyond 4095).
//
// Commands, each one exchange for the fault switches:
//
//     00h  reset: forgets the parameters, the reply and the line
//     01h  identify: busy for 2 ms, then the reply "LC1" and a checksum byte, which makes the four sum to 0
//     02h  line: two parameter bytes, the line number (low byte first); busy for 1 ms while the line is
//          exposed, then the line's Width bytes move by DMA, 16 bytes every 16 µs while the channel is ready
//     03h  store: as 02h, but the line lands in the memory window from its start, all at once
//
// A line of frame f is the camera pattern's line; the card's camera shows 25 frames a second from power-on.
// Faults: busy (every command stays busy), short (the reply lacks its checksum byte), long (the reply has
// a byte 00h more), checksum (the checksum is one too high).
//
// The wire log shows "> identify", "< 4C 43 31 40", "> line 5", "< line 5 of frame 0 by DMA", and
// "- busy for ever" when a fault strikes.
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/state_machine.h"
#include "standins/hardware/kit/wire_log.h"

#include <deque>
#include <vector>

namespace qv::hardware {

class ExampleCard final : public machine::Device {
public:
    explicit ExampleCard(machine::Socket& socket);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void dmaReady(machine::DmaChannel& channel) override;

private:
    enum class State { Idle, Busy, Moving };
    enum class Command : uint8_t { Reset = 0, Identify = 1, Line = 2, Store = 3 };

    uint8_t status() const;
    void run(uint8_t command);
    void identify();
    void expose(bool store);
    std::vector<uint8_t> exposedLine(int y, uint32_t frame) const;
    void pump();

    machine::Socket& socket_;
    uint16_t port_;
    int width_;
    machine::DmaChannel* channel_ = nullptr;
    std::span<uint8_t> window_;
    FaultSwitches faults_;
    WireLog log_;
    StateMachine<State> state_;
    Timer pumpTimer_;
    Nanoseconds poweredOn_;

    uint32_t exchanges_ = 0;
    bool refused_ = false;
    bool lineArrived_ = false;
    std::deque<uint8_t> parameters_;
    std::deque<uint8_t> reply_;
    std::vector<uint8_t> line_;
    size_t moved_ = 0;
};

} // namespace qv::hardware
