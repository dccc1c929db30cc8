// The Sharp JX-300 and JX-450 colour scanners as GPIB devices, behind a simulated card (gpib_card.h).
//
// Protocol, as these scanners have it:
//   - Commands in ASCII, each ended by CR LF, while the scanner is addressed to listen: "E2" and "F3"
//     (taken); "B0;rrr/ggg/bbb/kkk;" (thresholds of red, green, blue and mono); "Tn" (1 bilevel or colour,
//     2 gray); "A0;xxx,www,yyy,hhh;" (the area in 1/25 inch); "Dn" (resolution: 5 75, 4 100, 3 150, 2 200,
//     1 300 dpi); "Cn" (1 colour 8 bits, 2 colour 1 bit, 3 gray, 4 bilevel); the JX-300 also "Qn"
//     (halftone: taken, and the page thresholded all the same) and "Ln" (the light of a mono scan: 1 red,
//     2 green, 3 blue, 4 white); "Gn" or "Gn+d" / "Gn-d" (gamma curve n, taken and not applied; the JX-300
//     shifts 8-bit values by 16 d); "G0;t1/t2/t3/t4;" (four tables of 256 three-digit values separated by
//     ",", applied to red, green, blue and mono values); "S" (start).
//   - The area: the scanner's origin lies 3/25 inch left of the bed and 10/25 inch above it, so pixel
//     (x − 3) × dpi / 25 is the first of a line and line (y − 10) × dpi / 25 the first of the scan; a line
//     has w × dpi / 25 pixels and a scan h × dpi / 25 lines. An area beyond the bed (x − 3 + w over 213,
//     y − 10 + h over 289 for the JX-300; 293 and 425 for the JX-450), an unknown resolution or mode, or a
//     "T" that does not fit the mode, and "S" is not taken.
//   - After "S", as talker: a 4-byte reply, the pixels p of a line and the lines, 16-bit words low byte
//     first, the last byte with EOI; then the lines, one each millisecond from 5 ms after the reply, each
//     ended by EOI. A colour line is its red, green and blue planes one after the other.
//   - Planes at 8 bits are one byte a pixel; at 1 bit they pack pixels from the top bit. The JX-300 sets a
//     bit where the value is at or above its threshold. The JX-450 measures
//     darkness, 255 minus the value, and sets a bit where that is at or below its threshold. A mono scan
//     takes the JX-300's light and the JX-450's white light, whose value is the page's gray.
//   - A scan keeps the settings that its "S" found: commands that come during it count from the next "S",
//     and an "S" that is not taken leaves the scan under way as it was.
//   - Interface clear ends a scan: the lines still to come are dropped.
//   - The picture is the scanner page of standins/hardware/kit/scanner_page.h.
//
// Faults, exchanges counted from 1 over commands, the start reply and lines:
//   busy      silent from that exchange until the next interface clear: no byte taken, none sent
//   short     the reply or the line stops halfway, its last byte with EOI
//   long      the reply tells of 65,000 pixels a line
//   wrong     the reply tells of 8 pixels a line
#pragma once

#include "platform/machine/device.h"
#include "standins/hardware/gpib/addressed_instrument.h"

#include <array>
#include <string>
#include <vector>

namespace qv::hardware {

enum class SharpModel { Jx300, Jx450 };

class SharpJx final : public AddressedInstrument {
public:
    SharpJx(machine::Socket& socket, Bus& bus, int address, SharpModel model);

    void command(uint8_t byte) override;
    void interfaceClear() override;
    std::optional<BusByte> offer() override;
    void taken() override;
    bool requestingService() const override { return false; }

private:
    struct Settings {
        std::array<int, 4> thresholds{128, 128, 128, 128}; ///< red, green, blue, mono
        int type = 1;
        int x = 0, w = 0, y = 0, h = 0;
        int dpi = 0;
        int mode = 0;
        int light = 1;
        int brightness = 0;
        std::array<std::array<uint8_t, 256>, 4> tables{};
    };

    void heard(std::string text) override;
    void run(const std::string& text);
    void gamma(const std::string& text);
    void start();
    void queueLine() override;
    std::vector<uint8_t> rawLine(int line) const override;
    std::vector<uint8_t> plane(int channel, int line) const override;
    static bool colour(const Settings& s) { return s.mode == 1 || s.mode == 2; }
    static bool bits(const Settings& s) { return s.mode == 2 || s.mode == 4; }

    SharpModel model_;

    Settings settings_;
    /// The settings of the scan under way, as its start found them.
    Settings scan_;
    bool scanning_ = false;
    int pixels_ = 0, lines_ = 0, nextLine_ = 0;
};

} // namespace qv::hardware
