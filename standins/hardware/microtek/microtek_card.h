// Microtek's scanner interface card: a USART for the command link, a line counter, control and status
// registers, and scan lines into memory by a system DMA channel, with the scanner on its cable.
//
// Settings of the section: Port (300h; 100h to 3F0h, 16 ports), Dma (1), Scanner (600z or msf300g) and Faults
// (the scanner's; see its header).
//
// The card, as it answers its ports (B the base):
//   B+0      the line counter's count register: the bytes the card moves of each line, low byte then high
//   B+2, B+6 read as 00h
//   B+3      the counter's control word (34h and the like are taken; the next B+0 writes start with the low
//            byte)
//   B+4      USART data: a write sends a byte to the scanner, a read takes the byte received
//   B+5      USART status (read) and mode or command (write), as an 8251A has them: after power-on and an
//            internal reset (command 40h) the next byte is the mode (4Fh; one whose low bits are 0 is
//            synchronous and takes two sync characters), every byte after it a command (01h transmit
//            enable, 04h receive enable, 10h error reset, 40h internal reset), so three zero bytes reach
//            the command state from any state. An internal reset drops what the receiver held. Status: 01h
//            transmitter ready, 02h byte received, 04h transmitter empty, 08h, 10h, 20h parity, overrun and
//            framing errors, 80h data set ready (the cable is connected, always).
//   B+12     card status: bit 0 the scan's data flow has begun (the first line has come since the card was
//            enabled), bit 1 a released line is moving; 01 means ready for the next line
//   B+13     card control: bit 7 enables the card, bit 6 chooses 8-bit data; writing bit 7 clear disables
//            it and drops the lines it holds
//   B+14     card control 2: recorded
//   B+15     strobe, any value: releases the next line, which moves by DMA as soon as the channel is ready
//
// A byte takes 100 µs on the link each way. The scanner hands its lines to the card, which keeps two at
// most; a released line moves its first counted bytes (the rest is dropped), 32 bytes each 32 µs while the
// channel is ready. The scanner's start of a pass drops the lines of the last one that were not released.
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/kit/timer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace qv::hardware {

/// What the card offers the scanner on its cable.
class MicrotekLink {
public:
    /// Queues bytes for the USART's receiver, in order.
    virtual void send(std::vector<uint8_t> bytes) = 0;
    /// Whether the card's store takes a line now.
    virtual bool room() const = 0;
    /// Whether lines wait in the card's store for their strobe.
    virtual bool holding() const = 0;
    /// A scan line for the card's store, which has room.
    virtual void deliverLine(std::vector<uint8_t> line) = 0;
    /// A new pass begins: the lines left of the last one are dropped.
    virtual void beginPass() = 0;

protected:
    ~MicrotekLink() = default;
};

/// A scanner on the card's cable.
class MicrotekScanner {
public:
    virtual ~MicrotekScanner() = default;
    /// A byte that the card's USART sent.
    virtual void received(uint8_t byte) = 0;
    /// The card has room for a line again; called while the card moves its lines, so it only schedules.
    virtual void roomForLine() = 0;
};

class MicrotekCard final : public machine::Device, public MicrotekLink {
public:
    explicit MicrotekCard(machine::Socket& socket);
    ~MicrotekCard() override;

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void dmaReady(machine::DmaChannel& channel) override;

    void send(std::vector<uint8_t> bytes) override;
    bool room() const override;
    bool holding() const override { return !lines_.empty(); }
    void deliverLine(std::vector<uint8_t> line) override;
    void beginPass() override;

private:
    enum class Usart { Mode, Sync, Command };

    uint8_t usartStatus() const;
    void usartWrite(uint8_t value);
    void transmit(uint8_t byte);
    void pumpReceiver();
    uint8_t cardStatus() const;
    void control(uint8_t value);
    void pumpLines();
    void dropLines();

    machine::Socket& socket_;
    uint16_t base_;
    machine::DmaChannel* channel_;
    std::unique_ptr<MicrotekScanner> scanner_;
    Timer transmitTimer_;
    Timer receiveTimer_;
    Timer lineTimer_;

    Usart usart_ = Usart::Mode;
    uint8_t command_ = 0;
    int syncCharacters_ = 0;
    bool transmitting_ = false;
    std::optional<uint8_t> received_;
    std::deque<uint8_t> incoming_;
    uint8_t errors_ = 0;

    bool counterLowNext_ = true;
    uint16_t counter_ = 0;
    bool enabled_ = false;
    bool flowing_ = false;
    bool released_ = false;
    std::deque<std::vector<uint8_t>> lines_;
    std::vector<uint8_t> moving_;
    size_t moved_ = 0;
};

} // namespace qv::hardware
