// The Univision Scorpion behind its board library STB_DLL: a camera digitiser with one frame memory.
//
// Settings of its section: Faults (standins/hardware/kit/faults.h); it occupies no ports, since only its
// library reaches it. The board invents this much of itself:
//
// - The camera on channel 0 shows the camera pattern; channels 1 to 3 have no signal (black). Frames
//   follow each other every 1/30 s under NTSC and every 1/25 s under PAL, counted from power-on.
// - The digitiser maps a sample s to (s - lower) x 255 / (upper - lower), cut to 0 to 255, for the voltages
//   lower and upper (0 and 255 at power-on, which passes the pattern unchanged); when upper is not above
//   lower, a sample at or above lower is 255, any other 0.
// - A single grab takes the next frame that starts after it is asked for, and is complete at that frame's
//   end; live video keeps the memory at the last complete frame. The memory is 640 x 480 bytes, 0 at
//   power-on, and reads only while the memory access is open; without it a read gives FFh bytes.
// - Each library call takes 5 us; waiting for a grab takes until the grab is complete.
//
// Faults: absent, and busy (the camera never syncs: a grab never completes, and the wait for it gives up
// after the library's time-out of one second). An exchange is a grab.
//
// The wire log shows "> grab", "< frame 7 grabbed", "> live", "> standard PAL", "> channel 1",
// "> voltage 30 200", "> clear", "> init 255 121 121" and "- no sync, the grab is abandoned".
#pragma once

#include "standins/hardware/kit/library_board.h"

#include <optional>
#include <span>
#include <vector>

namespace qv::hardware {

class ScorpionBoard final : public LibraryBoard {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    explicit ScorpionBoard(machine::Socket& socket);

    /// The plugged board, null when there is none.
    static ScorpionBoard* plugged();

    void init(int hsync, int vstart, int vend);
    void setMemoryAccess(bool open);
    void acquire(int mode);
    void waitGrab();
    int mode() const;
    bool pal() const { return pal_; }
    void setStandard(bool pal);
    void clear(uint8_t value, int first, int count);
    int channel() const { return channel_; }
    void setChannel(int channel);
    uint8_t lower() const { return lower_; }
    uint8_t upper() const { return upper_; }
    void setVoltages(uint8_t lower, uint8_t upper);
    void readLine(int x, int y, std::span<uint8_t> pixels);

private:
    void store(uint32_t frame);
    uint8_t digitise(uint16_t sample) const;

    uint32_t grabs_ = 0;
    bool live_ = false;
    bool pal_ = false;
    bool access_ = false;
    int channel_ = 0;
    uint8_t lower_ = 0;
    uint8_t upper_ = 255;
    std::vector<uint8_t> memory_;
    std::optional<uint32_t> stored_; ///< the frame that the memory holds
};

} // namespace qv::hardware
