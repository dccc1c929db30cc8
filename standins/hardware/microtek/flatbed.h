// Microtek's flatbed scanners on the cable of Microtek's card (microtek_card.h): the 600Z, for gray and
// colour, and the MSF-300G, for gray alone. Both speak one protocol; where the MSF-300G differs, it says so.
//
// Protocol:
//   - Packets both ways: 5Ch, a mode byte, the payload's length (high byte first), the payload, and a
//     checksum that makes the bytes after 5Ch sum to 0. The scanner answers each packet it takes with 06h
//     (a bad sum: 15h); a reply packet of its own waits for the driver's 06h, and goes again on 15h (three
//     times at most). Outside packets, 03h stops the scan: the scanner answers with an end packet.
//   - Commands (16-bit parameters low byte first): "!" status, answered by the reply "!", 00h; "X" (a pass
//     begins); "L" bed length in 1/300 inch; "F" left, top, right, bottom in 1/300 inch; "H" 0 and "G" code
//     (halftone: taken, and the page thresholded all the same); "T" 0 (threshold); "K" contrast (taken, not
//     applied); "R" resolution code (1Fh 75, 1Ch 120, 1Ah 150, 17h 200, 10h 300 dpi); "V" 1 or 5 (1 or 8
//     bits); "B" level code 1 to 14; "Z" filter (1 white light, 8 red, 4 green, 2 blue); "S" start.
//   - The frame: the 600Z scans from pixel ⌊e × dpi / 300⌋ for each edge e, the pixel that the edge lies
//     in, the right and bottom edges the last pixel and line scanned. The MSF-300G takes for each edge the
//     first pixel that begins at or after it, ⌈e × dpi / 300⌉, and its bottom edge is the line after the
//     last one scanned. The right edge may reach 2560/300 inch and the bottom pass the bed's length by 2/300
//     inch.
//     "S" drops what the card holds of the last pass and replies "W" and the bytes of a line, low byte
//     first: ⌈pixels / 8⌉ at 1 bit, pixels at 8 bits; a frame off the bed or an unknown resolution or
//     depth replies "N", and leaves a scan under way as it was. A scan keeps the settings that its "S"
//     found: what comes during it counts from the next "S".
//   - Lines, one each millisecond while the card has room: on the 600Z first the lamp's settling lines (two
//     under white light, one behind the red filter, which opens a colour scan, none for the later filters),
//     which read 55h, then the frame's lines; the MSF-300G sends the frame's lines alone. After the last
//     frame line, once the card has released it, the scanner sends the end packet
//     "E".
//   - Pixels: at 8 bits the page's value (white light: gray), on the 600Z plus (B − 7) × 16, held to 0 to
//     255 (the MSF-300G's "B" is the threshold of 1-bit scans alone, and it takes "Z" without a filter to
//     put in); at 1 bit a set bit for a value below 17 × B (the scanner sends dark as 1), packed from the
//     top bit, the frame's first pixel first.
//   - The picture is the scanner page of standins/hardware/kit/scanner_page.h.
//
// Faults, exchanges counted from 1 over the packets that the scanner takes, the end packets and the lines
// (settling lines included). Setting Scanner of the card's section chooses the model: 600z or msf300g.
//   busy      the exchange is lost: a packet gets no answer, a line never comes
//   checksum  the answer's sum is wrong: a packet gets 15h, a reply goes with a bad sum (good again on 15h)
//   wrong     a packet gets 07h; a reply carries the letter "?"
//   short     a reply stops one byte before its end; a line stops halfway
//   long      the "S" reply tells of 16,000-byte lines; a line carries 8 bytes more, which the card drops
#pragma once

#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/timer.h"
#include "standins/hardware/kit/wire_log.h"
#include "standins/hardware/microtek/microtek_card.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::hardware {

/// What sets one model apart.
struct FlatbedModel {
    std::string_view name;
    /// Settling lines under white light and behind the red filter.
    int whiteSettling, redSettling;
    /// Edges name the first pixel at or after them, and the bottom edge the line after the frame.
    bool edgesAfter;
    /// "B" shifts 8-bit values, and "Z" puts a filter in.
    bool brightnessAndFilters;
};

/// The model of that name, or none.
const FlatbedModel* flatbedModel(std::string_view name);

class MicrotekFlatbed final : public MicrotekScanner {
public:
    MicrotekFlatbed(machine::Socket& socket, MicrotekLink& link, const FlatbedModel& model);

    void received(uint8_t byte) override;
    void roomForLine() override;

private:
    struct Settings {
        int length = 0;
        int left = 0, top = 0, right = 0, bottom = 0; ///< 1/300 inch
        bool halftone = false;
        int resolutionCode = 0;
        int depth = 0;
        int level = 7;
        int filter = 1;
    };

    bool exchange(Fault fault);
    void packet(const std::vector<uint8_t>& bytes);
    void run(const std::vector<uint8_t>& payload);
    /// Sends a reply packet, with the faults of the present exchange when it is one of its own.
    void reply(std::vector<uint8_t> payload, bool faulted = true);
    void acknowledged(bool good);
    void start();
    void stop();
    void nextLine();
    void endOfFrame();
    static int dpi(const Settings& s);
    int pixelOf(const Settings& s, int edge) const;
    std::vector<uint8_t> frameLine(int line) const;

    MicrotekLink& link_;
    const FlatbedModel& model_;
    FaultSwitches faults_;
    WireLog log_;
    Timer lineTimer_;

    uint32_t exchanges_ = 0;
    std::vector<uint8_t> incoming_;
    Settings settings_;
    /// The settings of the scan under way, as its start found them.
    Settings scan_;
    uint8_t mode_ = 0;
    /// The reply that waits for its 06h, as it goes again on 15h.
    std::vector<uint8_t> reply_;
    int replyTries_ = 0;

    bool scanning_ = false;
    int settling_ = 0;
    int nextLine_ = 0;
    int firstLine_ = 0, lines_ = 0;
    int lineBytes_ = 0;
    bool waitingForRoom_ = false;
};

} // namespace qv::hardware
