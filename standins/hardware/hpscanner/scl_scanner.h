// A flatbed scanner that speaks HP's Scanner Control Language: escape sequences in, replies and image
// lines out. One interpreter serves three models, behind either transport (hpscan_device.h, hp_card.h).
//
// Sequences, each ESC and then "E" (reset everything) or "*", a group letter, an optional sign and digits,
// and an upper-case letter that names the setting; several may follow one another in one write:
//
//     *a n R, *a n S   horizontal and vertical dpi          *a n E, *a n F   scaling in percent (taken)
//     *a n L           intensity, -127 to 127               *a n K           contrast (taken, not applied)
//     *a d I           1: data as the page, 0: inverted     *a d T           data type, below
//     *a w G           bits of a gray pixel, 4 or 8          *a d J           halftone pattern (taken)
//     *f n Y, *f n X   first line and first pixel           *f n Q, *f n P   line and pixel counts
//     *s n E           an inquiry: 1024 pixels per line, 1025 bytes per line, 1026 lines; the reply is
//                      ESC "*s" n "d" value "V"
//     *f0S             scans the window: its lines come one every 2 ms from 10 ms after the command
//
// Positions and counts are in 1/300 inch. This scanner rounds a position up to the next of its pixels at
// the resolution and a pixel count too, so that a window that a driver converted from pixels by truncating
// comes back as its pixels; a line count it truncates, so that a driver may have to ask for more lines
// than it wants. Windows are cut at the bed: 8.5 by 14 inches on the IIc, 8.5 by 11.6 on the others.
//
// Data types: 0 a threshold and 3 a halftone, both 1 bit; 4 gray of 4 or 8 bits; on the IIc also 5, colour
// of 8 bits a channel, and 6 and 7, colour thresholded or halftoned. The scanner's own sense is dark:
// a sample is the page's darkness (maximum minus the page's value, a bit set where the page lies below the
// threshold); inversion on (*a1I) gives the page's values. A 1-bit pixel is set at or above the threshold,
// which is 126 plus the intensity; a halftone compares with a 4 x 4 ordered matrix instead (16 m + 8 for its
// entry m). Lines:
//
//     1 bit     the window's pixels packed from the top bit
//     4 bits    pixel pairs from the even bed pixel at or before the window's first, high nibble first
//     8 bits    a byte a pixel; mono takes the page's gray
//     colour    interleaved: red, green and blue bytes of each pixel, or at 1 bit the red, green and blue
//               bytes of each group of eight pixels
//
// Faults, exchanges counted from 1 over the driver's writes and the scanner's replies and lines:
//     busy      silent from that exchange until the interface is reset (the DOS device opened again, the
//               card reset): nothing written is taken, nothing more comes out
//     short     the reply or line stops halfway
//     long      the reply to 1025 reports 16,000 bytes a line
//     checksum  the reply lacks its final "V"
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/timer.h"
#include "standins/hardware/kit/wire_log.h"

#include <deque>
#include <span>
#include <string>
#include <vector>

namespace qv::hardware {

enum class SclModel { ScanJet, ScanJetPlus, ScanJetIIc };

class SclScanner {
public:
    /// The model comes from the setting "Model": "IIc", "Plus" or "ScanJet", or the fallback.
    explicit SclScanner(machine::Socket& socket, std::string_view model = "IIc");

    SclModel model() const { return model_; }
    /// Takes the bytes that the driver wrote; false, taking nothing, while the scanner is silent.
    bool receive(std::span<const uint8_t> bytes);
    /// Hands over what is ready, at most the buffer's size.
    size_t give(std::span<uint8_t> buffer);
    /// Bytes ready to be read.
    size_t ready() const { return outgoing_.size(); }
    /// Whether more will come without the driver asking: the lines of a scan still to be scanned.
    bool coming() const { return linesLeft_ > 0 && !silent_; }
    /// Lets the machine's time pass until something is ready or nothing more will come.
    void awaitOutput();
    /// The interface ends the scan: what was still to come is dropped.
    void abort();
    /// The interface was reset: a silent scanner listens again.
    void wake();

private:
    struct Settings {
        int horizontalDpi = 300, verticalDpi = 300;
        int intensity = 0;
        bool asPage = false;
        int type = 0;
        int width = 8;
        int top = 0, left = 0, lines = 0, pixels = 0; ///< 1/300 inch
    };
    struct Window {
        int first = 0, line = 0, pixels = 0, lines = 0;
    };

    bool exchange();
    void run(char group, int value, char letter);
    void reset();
    void inquire(int code);
    void start();
    void queueLine();
    void queue(std::vector<uint8_t> bytes);
    Window window() const;
    int bytesPerLine(const Window& window) const;
    std::vector<uint8_t> line(const Window& window, int line) const;
    std::vector<uint8_t> bits(std::span<const uint8_t> values, const Window& window, int line) const;
    bool colour() const { return settings_.type >= 5; }

    machine::Socket& socket_;
    SclModel model_;
    FaultSwitches faults_;
    WireLog log_;
    Timer lineTimer_;
    Settings settings_;
    std::string pending_;
    std::deque<uint8_t> outgoing_;
    uint32_t exchanges_ = 0;
    bool silent_ = false;
    Window scanning_;
    int nextLine_ = 0;
    int linesLeft_ = 0;
};

} // namespace qv::hardware
