// The Datacopy 730GS flatbed scanner on its interface card at ports 2E8h to 2EDh.
//
// Settings of its section: Ident (the reply to "VR", nine characters, "H200 730G" by default: a fourth
// character "1" says the scanner has no 8-bit mode) and Faults. The card:
//
//     2E8h  written: counter 0 of the card's 8253 timer, the line length - 1, low byte then high byte
//     2EAh  counter 2: what is written reads back complemented
//     2EBh  written: the timer's control word
//     2ECh  data: command bytes arrive complemented and reply bytes leave complemented; image bytes leave
//           as they are; F2h written while commands are selected starts the transfer of the window
//     2EDh  written: 08h selects commands, 00h reading, 0Ch then 08h resets the card and the scanner;
//           read: the status, bit 0 the scanner is connected, bit 1 it is busy, bit 2 a byte waits
//
// Commands, ESC "!" text CR, each busy for 1 ms after its CR: "TOR", "DN" dpi (60 to 450), "IV" R or S
// (S inverts the image), "WH1", "RF" R or S, "MV8", "MV6" or "MV" (8, 6 or 4 bits a pixel), "DM" a letter
// A to G (a halftone), "HF", "LV" a hexadecimal digit h (a threshold), "BN", "GM" a digit (contrast, taken),
// "RD(llll+wwww,tttt+hhhh)" (the window: first byte or pixel of a line, bytes a line, first line, lines) and
// "VR" (the nine-byte identification).
//
// The bed is 8.48 by 11.6 inches. A transfer starts with an 18-byte header, 10 ms after F2h, then one line
// of the window every 2 ms. Lines are aligned to the bed: at 1 bit a byte holds eight pixels from a
// multiple of 8, set at or above the threshold 16 (15 - h) + 8, or, with a halftone, at or above 16 m + 8
// for the entry m of a 4 x 4 ordered matrix; at 4 bits a byte holds two pixels from an even one, the first
// in the high nibble, each the page's value / 16; at 6 bits a byte holds the value in its top six bits;
// at 8 bits the value. The page's gray is scanned.
//
// Faults, exchanges counted from 1 over commands, replies and lines:
//     busy      the scanner stays busy from that exchange on
//     short     the reply or line stops halfway
//     checksum  the identification begins "H30"
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/timer.h"
#include "standins/hardware/kit/wire_log.h"

#include <deque>
#include <string>
#include <vector>

namespace qv::hardware {

class DatacopyCard final : public machine::Device {
public:
    explicit DatacopyCard(machine::Socket& socket);

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

private:
    struct Window {
        int first = 0, bytes = 0, line = 0, lines = 0;
    };

    bool exchange();
    bool busy() const;
    void take(uint8_t byte);
    void run(const std::string& command);
    void reply(std::string text);
    void startTransfer();
    void queueLine();
    void queue(std::vector<uint8_t> bytes);
    std::vector<uint8_t> line(int y) const;
    void reset();

    machine::Socket& socket_;
    FaultSwitches faults_;
    WireLog log_;
    Timer timer_;
    std::string ident_;
    uint8_t control_ = 0;
    uint8_t counter2_ = 0;
    uint16_t lineLength_ = 0;
    bool lowByte_ = true;
    std::string command_;
    std::deque<uint8_t> replyBytes_;
    std::deque<uint8_t> imageBytes_;
    machine::Nanoseconds busyUntil_{};
    bool stuck_ = false;
    uint32_t exchanges_ = 0;
    int dpi_ = 300;
    bool inverted_ = false;
    int bits_ = 1;
    bool halftone_ = false;
    int threshold_ = 128;
    Window window_;
    int nextLine_ = 0;
};

} // namespace qv::hardware
