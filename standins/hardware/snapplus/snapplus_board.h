// The Cardinal SNAPplus: its ports, and the set-up that its library SNAP reaches.
//
// Settings of its section: Display (the display width that the library reports, 640 at default),
// Faults (standins/hardware/kit/faults.h). It claims the ports 0xAD4 and 0xAD5 (16 bits wide) and 0xAD6
// and 0xAD7. The board invents this much of itself:
//
// - 2 MB of memory, 512 lines of 4096 bytes, in the pixel mode that the library sets: 15-bit pixels
//   (red in bits 10 to 14, green 5 to 9, blue 0 to 4) or 24-bit pixels stored blue, green, red; 0 at
//   power-on. Memory cycles without the host access read FFFFh and write nothing.
// - Its camera shows the camera pattern in colour (gray in gray mode: the gray pattern on every channel),
//   30 frames a second from power-on. While acquisition runs, live video lands in the memory from the
//   window position on, every pixel at scale 100 and every second one at 50; a freeze returns once the
//   frame that runs is whole and keeps it. The picture and gain settings act on the analog front end,
//   which the pattern does not pass: they are stored and answered.
// - Each library call takes 5 us.
//
// Faults: absent (the board is not usable), busy (the camera never syncs: a freeze gives up after the
// library's time-out of one second and keeps the memory). An exchange is a freeze.
//
// The wire log shows "> run", "> freeze", "< frame 7 grabbed", "> window 2 2", "> scale 50 50",
// "> video 3 5", "> gray 1", "> overlay 68", "> clear line 3" and "- no sync, the freeze is abandoned".
#pragma once

#include "standins/hardware/kit/library_board.h"

#include <array>
#include <optional>
#include <vector>

namespace qv::hardware {

class SnapplusBoard final : public LibraryBoard {
public:
    explicit SnapplusBoard(machine::Socket& socket);

    static SnapplusBoard* plugged();

    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    uint16_t inWord(uint16_t port) override;
    void outWord(uint16_t port, uint16_t value) override;

    void log(std::string_view line) { log_.sent(line); }
    int16_t displayWidth() const { return displayWidth_; }

    void run();
    void freeze();
    void clearLine(int line);

    int16_t pixelMode = 3;
    std::array<int16_t, 2> window{};
    std::array<int16_t, 2> scale{100, 100};
    std::array<int16_t, 4> picture{50, 50, 50, 50};
    std::array<int16_t, 3> gains{100, 100, 100};
    int16_t input = 3;
    int16_t standard = 5;
    bool gray = false;

private:
    void store(uint32_t frame);
    size_t address() const;

    int16_t displayWidth_;
    uint32_t freezes_ = 0;
    bool running_ = false;
    uint8_t index_ = 0;
    bool hostAccess_ = false;
    std::array<uint8_t, 3> addressBytes_{};
    size_t offset_ = 0; ///< bytes moved since the address was set
    std::vector<uint8_t> memory_;
};

} // namespace qv::hardware
