// An HP scanner on HP's interface card: eight ports from its base and a 16 KB window of shared memory,
// through which the sequences go to the scanner and its replies and lines come back.
//
// Settings of its section: Model (scl_scanner.h; "Plus" by default), Port (268h or 278h), Window (0 to 7: the
// window lies at segment C000h + 400h times it) and Faults. The card as this simulation has it:
//
//     base + 1  status, read: bit 7 the card is idle and can start a transfer, bit 6 it can take data for
//               the scanner (in write mode and idle)
//     base + 2  mode, written: 24h write mode, 26h read mode, 14h and then 18h reset the card and the
//               scanner's interface (a silent scanner listens again), 00h and then 04h stop a scan; others
//               are taken. Read: bits 1 and 2 the mode (both: read; bit 2 alone: write), bit 5 busy
//     base + 3  written: a command, or the index of a register for base + 7. In write mode 3 sends the
//               window from the offset in registers 8 and 0Ch to its end. In read mode 1 asks for a buffer:
//               what the scanner has ready, up to 16 KB, lands at the window's start (the card is busy
//               while it waits for a scan's next line), and 2 and 0 drop the buffer that was ready.
//               Read: bit 0 a transfer has more data (in read mode: a buffer, or bytes the scanner has or
//               will have; in write mode: a send is under way), bit 1 a buffer is ready (read mode) or the
//               card is still sending (write mode), bits 4 to 6 the window's position
//     base + 7  the register of the last index: 3 and 7 the low and high byte of the buffer's size (read),
//               8 and 0Ch the low and high byte of the send's offset (written), 0Dh a byte that 4 reads
//               back, as 0FBh reads back register 8: the driver's probe
//
// A buffer takes 50 µs and 1 µs for every 64 bytes to land; a send 1 µs for every byte.
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/hpscanner/scl_scanner.h"
#include "standins/hardware/kit/timer.h"

#include <span>

namespace qv::hardware {

class HpCard final : public machine::Device {
public:
    explicit HpCard(machine::Socket& socket);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

private:
    bool reading() const { return mode_ == 0x26; }
    bool busy() const;
    uint8_t status() const;
    uint8_t control() const;
    void command(uint8_t value);
    void send();
    void fill();
    void awaitData();

    machine::Socket& socket_;
    uint16_t port_;
    int window_;
    std::span<uint8_t> memory_;
    SclScanner scanner_;
    Timer timer_;
    uint8_t mode_ = 0;
    uint8_t lastMode_ = 0xFF;
    uint8_t index_ = 0;
    uint16_t offset_ = 0;
    uint8_t probe_ = 0;
    uint16_t size_ = 0;
    bool bufferReady_ = false;
    bool waiting_ = false;
    machine::Nanoseconds busyUntil_{};
};

} // namespace qv::hardware
