// Howtek's interface card with the Personal Color Scanner on its cable.
//
// Settings of the section: Port (200h; the card takes two ports, the first 16 bits wide) and Faults (see
// below).
//
// The card, as a driver sees it (B the base):
//   - B + 0, read as a word: the low byte is the card's input register, the high byte its status: bit 8 a
//     byte waits in the input register (while the card asks for the scanner's status: the status has not
//     come yet), bit 11 the scanner is warming up, bit 12 the scanner is busy with a command, bit 15 the
//     card takes a byte. Reading the word while bit 8 is set takes the byte.
//   - B + 0, written as a byte: the output latch.
//   - B + 1, control: EDh idle for the latch test, EFh copies the output latch into the input register
//     (the echo test), EBh idle for output, CBh strobe (from EBh: the latch goes to the scanner; bit 15
//     is clear for 2 µs), FAh asks for the scanner's status (the input register is dropped; bit 8 stays
//     set for 10 µs), FBh input: the scanner's bytes come into the input register, one each 2 µs after
//     the last was taken.
//
// The scanner: commands are ASCII lines ended by CR LF. "I" initialises it and answers a text line, or,
// after a start, stops the scan and answers a 62-byte record. "A0;x,w,y,h;" is the area in 1/300 inch
// (its first pixel ⌈x × dpi / 300⌉, its end ⌊(x + w) × dpi / 300⌋, alike for lines); "G" n (a curve,
// taken and not applied); "B0;r/g/b/k;" the thresholds; "C" n the mode (2 to 4 bilevel under red, green
// or blue light, 5 to 7 gray under them, 8 colour, 9 bilevel colour); "D" n the resolution 100 + 25 (9 −
// n) dpi, or "D0;x,y;" any from 10 to 300; "E2", "T2", "Z1" taken; "M" answers a text line. "S1" starts:
// a 4-byte record (pixels a line and lines, low byte first), then the lines; a colour scan sends its
// red, green and blue passes, each after a record of its own. Bytes: at 8 bits the value, at 1 bit a set
// bit where the value lies below the threshold (the scanner sends dark as 1), from the top bit. A line
// takes 1 ms before its first byte comes. The picture is the scanner page of
// standins/hardware/kit/scanner_page.h.
//
// Faults, exchanges counted from 1 over the commands, the replies and records, and the lines:
//   busy      from that exchange on the scanner sends nothing, until the next "I"
//   short     a record stops after 2 bytes, a line halfway, and the scanner sends nothing more until the
//             next "I"
//   long      a text reply runs 200 bytes before its end; a record tells of 30,000 pixels a line
//   wrong     a record tells of 8 pixels a line
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/timer.h"
#include "standins/hardware/kit/wire_log.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qv::hardware {

class HowtekCard final : public machine::Device {
public:
    explicit HowtekCard(machine::Socket& socket);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    uint16_t inWord(uint16_t port) override;

private:
    struct Settings {
        int x = 0, w = 0, y = 0, h = 0;
        std::array<int, 4> thresholds{128, 128, 128, 128};
        int mode = 0;
        int dpi = 0;
    };

    uint16_t status() const;
    void control(uint8_t value);
    void take(uint8_t byte);
    void run(const std::string& text);
    void start();
    void queue(std::vector<uint8_t> bytes);
    void text(std::string line);
    void record(int pixels, int lines);
    void nextLine();
    void present();
    bool exchange(Fault fault) const { return faults_.strikes(fault, exchanges_); }
    bool count();
    std::vector<uint8_t> line(int pass, int index) const;
    int firstOf(int edge) const;

    machine::Socket& socket_;
    uint16_t base_;
    FaultSwitches faults_;
    WireLog log_;
    Timer cardTimer_;
    Timer scanTimer_;
    Nanoseconds warmUntil_;

    uint8_t latch_ = 0;
    uint8_t control_ = 0xED;
    std::optional<uint8_t> input_;
    bool accepting_ = true;
    bool statusPending_ = false;

    bool silent_ = false;
    uint32_t exchanges_ = 0;
    std::string received_;
    std::deque<uint8_t> outgoing_;
    Settings settings_;
    bool scanning_ = false;
    int pass_ = 0, passes_ = 1, nextLine_ = 0;
    int pixels_ = 0, lines_ = 0, left_ = 0, top_ = 0;
};

} // namespace qv::hardware
