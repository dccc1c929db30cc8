// The Mitsubishi SC-7500 colour scanner as a GPIB device, behind a simulated card (gpib_card.h).
//
// Protocol, as this scanner has it:
//   - DCL: the scanner clears its settings and, 2 ms later, requests service with status "A".
//   - Commands, each ESC, letters, a field and CR LF, the LF with EOI, while it is addressed to listen:
//     "AY" (settings to their defaults), "Dnnn" (dpi: 025, 150, 200, 300 or 400), "C" + F (colour) or the
//     mono light R, G or B, "Zllll,tttt,rrrr,bbbb" (the window in 1/400 inch: left, top, right and bottom
//     edges, right and bottom exclusive), "X0", "SRnnn", "SGnnn", "SBnnn" (thresholds of a 1-bit scan),
//     "Rnnn" (levels: 002 one bit, 016 four bits, 256 eight bits), "ON" or "OP" (negative or positive),
//     "Ynnn,nnn,nnn" (gamma, taken and not applied: the page is delivered at gamma 100), "G" (go) and "H"
//     (halt). A window edge in 1/400 inch becomes pixel ceil(e x dpi / 400) for left and top and
//     floor(e x dpi / 400) for the exclusive right and bottom, so that the driver's rounding comes back to
//     its own pixels.
//   - "G": three BIOS ticks later the scanner requests service with status "B" when its settings make a
//     scan (a known dpi and levels, a window of at least one pixel on the bed), else with "E".
//   - GET, after "B": as talker the scanner sends a 256-byte record, not ended by EOI: "Image", three zero
//     bytes, then 16-bit little-endian words: bytes per raw line (byte 8), pixels, lines, dpi. Then the
//     lines, one every millisecond from 5 ms after the record, the last byte of the last line with EOI;
//     after it the status is "D". "H" ends the scan; the status goes back to "A".
//   - A scan keeps the settings that the last "G" accepted: commands that come after that "G", during the
//     scan or before its GET, count from the next "G", and a "G" that the scanner refuses leaves a scan
//     under way as it was.
//   - A serial poll reads the status byte and ends the service request.
//   - Raw lines: one plane for mono, the red, green and blue planes one after the other for colour. A
//     plane at 1 bit packs the window's pixels from the top bit (set: at or above the channel's
//     threshold); at 4 bits it packs pixel pairs from the even pixel at or before the window's first, high
//     nibble first, each value / 16; at 8 bits one byte a pixel. Mono takes the channel of its light. "ON"
//     inverts every value.
//   - The picture is the scanner page of standins/hardware/kit/scanner_page.h.
//
// Faults, exchanges counted from 1 over commands, serial polls, the record and lines:
//   busy      silent from that exchange until the next device clear: no service request, no talking,
//             no byte taken
//   short     an early END: the line (or record) stops halfway, its last byte with EOI
//   long      the record reports a raw line of 15000 bytes
//   checksum  the record starts with "Imagf"
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/gpib/addressed_instrument.h"
#include "standins/hardware/kit/timer.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qv::hardware {

class Sc7500 final : public AddressedInstrument {
public:
    Sc7500(machine::Socket& socket, Bus& bus, int address);

    void command(uint8_t byte) override;
    void interfaceClear() override;
    std::optional<BusByte> offer() override;
    void taken() override;
    bool requestingService() const override { return serviceRequest_ && !silent(); }

private:
    struct Settings {
        int dpi = 200;
        char light = 'G';
        int left = 0, top = 0, right = 0, bottom = 0; ///< 1/400 inch
        std::array<int, 3> thresholds{128, 128, 128};
        int levels = 2;
        bool negative = false;
    };

    bool silent() const { return silent_; }
    void heard(std::string text) override;
    void run(const std::string& text);
    void go();
    void trigger();
    void request(uint8_t status, machine::Nanoseconds delay);
    void queueLine() override;
    std::vector<uint8_t> rawLine(int line) const override;
    std::vector<uint8_t> plane(int channel, int line) const override;
    static bool scannable(const Settings& s);
    static int pixelOf(const Settings& s, int edge, bool exclusive);

    machine::Socket& socket_;
    Timer serviceTimer_;

    bool serialPolling_ = false;
    bool serviceRequest_ = false;
    uint8_t status_ = 0;
    Settings settings_;
    /// The settings that the last "G" accepted, which the next GET scans.
    std::optional<Settings> accepted_;
    /// The settings of the scan under way.
    Settings scan_;
    bool pollSent_ = false;
    int nextLine_ = 0;
    int lines_ = 0;
    bool scanning_ = false;
};

} // namespace qv::hardware
