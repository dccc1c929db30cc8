// A parallel port with the Epson ES-300C colour scanner on its cable.
//
// Settings of the section: Port (278h; the port's data, status and control registers lie at it, + 1 and
// + 2) and Faults (see below).
//
// The port, as a driver sees it:
//   - Data (P): what is written is latched; a read gives the latch, or the scanner's data lines while the
//     direction bit is set on a bidirectional port. On a Micro Channel machine the system board's port is
//     bidirectional only while POS register 2 has bit 7 clear; any other port is bidirectional.
//   - Status (P + 1): bit 7 is the inverted BUSY line (set: not busy), bit 6 the scanner's acknowledge,
//     bits 5 to 3 read 1 (paper, select, no error), bits 2 to 0 read 1.
//   - Control (P + 2): bit 0 strobe, bit 2 initialise (0 resets the scanner), bit 3 select in, bit 5
//     direction (1: input); reads give what was written, bits 7 and 6 read 1.
//
// The handshake, rebuilt from the driver's side:
//   - Select in set: the scanner takes bytes. It sets its acknowledge 2 µs later; each strobe takes the
//     data latch, the scanner is busy for 2 µs and then acknowledges again.
//   - Select in clear: the scanner sends. Its acknowledge is clear; each strobe asks for the next byte:
//     the scanner is busy until it has one, and 2 µs after that the byte is on the data lines.
//   - Initialise low: the scanner resets and is busy for 1 ms.
//
// The scanner's protocol: ESC and a letter, answered by 06h; then the letter's parameter bytes (C, D, B,
// L, Z, M one each, H two, R four, A eight: first pixel, first line, pixels, lines, 16-bit words low
// byte first), answered by 06h. ESC "S" answers a data block of its status; ESC "G" starts the scan; each
// 06h the driver sends after that asks for the next data block. A data block is a lead byte 02h, a status
// (bit 7 fatal, bit 5 the last block of the area), a 16-bit count and the data. A line of a mono scan is
// one block, of a colour scan three: green, red, blue; each comes 1 ms after it is asked for.
//
// Pixels: ESC "C" chooses colour (2) or the light of a mono scan (00h white, whose value is the page's
// gray, 10h red, 20h green, 30h blue); ESC "L" is a signed brightness b from -3 to 3. A line holds the
// area's pixels, its width a multiple of 8: at 1 bit a set bit where value + 16 b is at or above 128, from
// the top bit; at 4 bits (value + 16 b) / 16 in pixel pairs, high nibble first, a gray line from the even
// pixel at or before the area's first to the area's end, a colour plane from the area's first pixel; at 6
// bits the top six bits of value + 16 b; at 8 bits value + 16 b (each held to 0 to 255). ESC "B" (halftone),
// ESC "Z" (gamma), ESC "M" and ESC "H" are taken and not applied. The picture is the scanner page of
// standins/hardware/kit/scanner_page.h.
//
// Faults, exchanges counted from 1 over the ESC commands, the status block and the line blocks:
//   busy      busy for ever from that exchange until the scanner is initialised
//   wrong     a command is answered by 15h; a block comes with its fatal bit
//   short     a block stops halfway: the scanner stays busy at the next byte
//   long      a block's count tells of 16,000 bytes
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/timer.h"
#include "standins/hardware/kit/wire_log.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qv::hardware {

class Es300c final : public machine::Device {
public:
    explicit Es300c(machine::Socket& socket);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

private:
    struct Settings {
        int colour = 0;
        int depth = 8;
        int brightness = 0;
        int dpi = 0;
        int left = 0, top = 0, width = 0, lines = 0;
    };

    bool bidirectional() const;
    void control(uint8_t value);
    void strobe();
    void take(uint8_t byte);
    void command(uint8_t letter);
    void parameters();
    void answer(uint8_t byte);
    void block(uint8_t status, std::vector<uint8_t> data);
    void nextBlock();
    void present();
    bool exchange(Fault fault) const { return faults_.strikes(fault, exchanges_); }
    std::vector<uint8_t> plane(int channel, int line) const;

    machine::Socket& socket_;
    uint16_t base_;
    FaultSwitches faults_;
    WireLog log_;
    Timer handshake_;
    Timer scanTimer_;

    uint8_t latch_ = 0;
    uint8_t control_ = 0x0C;
    uint8_t lines_ = 0; ///< what the scanner puts on the data lines
    bool busy_ = false;
    bool acknowledge_ = false;
    bool silent_ = false;
    bool wantsByte_ = false;

    uint32_t exchanges_ = 0;
    std::vector<uint8_t> received_;
    bool escaped_ = false;
    uint8_t letter_ = 0; ///< of the command whose parameters come
    size_t parametersWanted_ = 0;
    std::deque<uint8_t> outgoing_;
    Settings settings_;
    bool scanning_ = false;
    int nextLine_ = 0;
    int nextPlane_ = 0;
};

} // namespace qv::hardware
