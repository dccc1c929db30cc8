// The GPIB controller cards: a µPD7210 talker, listener and controller, on an 8-bit card whose chip
// registers lie one port apart ("gpib8") or a 16-bit card with them two ports apart and a word DMA path
// ("gpib16"), with a scanner on the bus behind it.
//
// Settings of the section: Port (2B8h for gpib8, 2C0h for gpib16), Dma (1, or 5; the system channel the
// card requests), Scanner (sc7500, jx300 or jx450), Address (1, the scanner's GPIB address, 0 to 30) and
// Faults (the scanner's; see its header).
//
// The chip, as this card has it:
//   - Registers, from the base (doubled on gpib16): write 0 data out, 1 and 2 interrupt masks, 3 serial
//     poll mode, 4 address mode, 5 auxiliary mode, 6 address, 7 end of string; read 0 data in, 1 and 2
//     interrupt status. Status 1: 01h data in, 02h data out ready, 04h error (a data byte with no listener),
//     10h END (the last byte came with EOI); error and END clear when read. Status 2: 08h command out
//     ready, 40h service request (while the line is asserted). Mask 2 bit 10h routes data in to DMA.
//   - Auxiliary commands: 02h reset, 00h power on, 10h go to standby (ATN off), 11h take control (ATN on),
//     1Eh/16h interface clear on/off, 1Fh/17h remote enable on/off, 06h send EOI with the next byte, 03h
//     release a holdoff; 80h normal handshake, 81h hold off after every byte, 82h hold off after an END
//     byte; the other register writes (28h, 70h, A0h to C0h) are recorded and change nothing.
//   - The controller's own address is 0: MTA (40h) makes it talker, MLA (20h) listener, UNT and UNL end
//     that. A byte on the bus takes 1 µs; the chip takes the next byte only when its data-in register is
//     empty and it holds off nothing, so the talker waits for the driver, byte by byte.
//   - gpib8 moves each byte in to DMA as one byte. gpib16 gathers two bytes into a word for its word
//     channel; it counts the bytes of a transfer in its counter at base + 14h and 16h (the two's complement
//     of the count, low byte first), and pads an odd last byte, or a byte that came with END, with 00h
//     into a whole word. Its other registers (base + 5, 10h, 1Ah, 1Ch) are recorded only.
//
// The wire log shows the bus commands ("> UNL UNT MTA LAD1"), the scanner's commands and answers, and
// the faults as they strike.
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/gpib/instrument.h"
#include "standins/hardware/kit/timer.h"
#include "standins/hardware/kit/wire_log.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace qv::hardware {

class GpibCard final : public machine::Device, public Bus {
public:
    GpibCard(machine::Socket& socket, bool wide);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void dmaReady(machine::DmaChannel& channel) override;
    void wake() override;

    /// What was written to the card's own registers, by offset from the base: for tests.
    uint8_t cardRegister(int offset) const { return cardRegisters_[static_cast<size_t>(offset)]; }

private:
    enum class Holdoff { None, All, End };

    int chipRegister(uint16_t port) const;
    uint8_t readStatus1();
    uint8_t readStatus2() const;
    void auxiliary(uint8_t command);
    void writeData(uint8_t value);
    void busCommand(uint8_t value);
    void writeCard(int offset, uint8_t value);
    void takeDataIn();
    void pump();
    void receive();
    bool toDma();
    void release(BusByte byte);
    void logCommands();

    machine::Socket& socket_;
    bool wide_;
    uint16_t base_;
    machine::DmaChannel* channel_;
    std::unique_ptr<Instrument> instrument_;
    WireLog log_;
    Timer pumpTimer_;
    std::array<uint8_t, 0x20> cardRegisters_{};

    bool attention_ = false;
    bool controllerTalks_ = false, controllerListens_ = false;
    bool sendEnd_ = false;
    bool commandBusy_ = false;
    bool dataBusy_ = false;
    bool error_ = false, end_ = false;
    std::optional<BusByte> dataIn_;
    Holdoff holdoffMode_ = Holdoff::None;
    bool holding_ = false;
    uint8_t mask2_ = 0;
    std::vector<uint8_t> word_;
    uint32_t cardCount_ = 0;
    std::vector<uint8_t> pendingCommands_;
};

} // namespace qv::hardware
