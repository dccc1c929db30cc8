// The Matrox IP-8 behind its board library MXBOARD.
//
// Settings of its section: Standard (0 NTSC at 640 x 480, 1 PAL at 768 x 576), Buffers (frame buffers, 1
// to 16, 4 at default), Status (what the first status answers: 0, 250 for a board that needs a reset, or
// any other byte; 0 at default), Display (what the display kind register answers, 2 at default),
// Faults (standins/hardware/kit/faults.h). It occupies no ports, since only its library reaches it. The
// board invents this much of itself:
//
// - Its camera shows the camera pattern on channel 0, 30 frames a second under NTSC and 25 under PAL from
//   power-on, two fields a frame; channels 1 to 3 have no signal. The vertical sync pulse lasts the first
//   500 us of every field.
// - The digitiser makes a sample s into s x contrast / 32 + 4 x (brightness - 32), cut to 0 to 255; both
//   registers start at 32, which passes the pattern unchanged.
// - A grab takes the next frame that starts and runs until its end; a continuous grab ends with the frame
//   that runs when it is stopped. The buffers are 0 at power-on.
// - Each call takes 5 us. The register images start as zeros, apart from the VGA state bit of image B.
//
// Faults: absent (the status answers 255), busy (the camera never syncs: no sync pulse comes and no grab
// ends until it is stopped). An exchange is a grab.
//
// The wire log shows the set-up calls by their names, "> grab", "< frame 7 grabbed", "> continuous 1",
// "> overlay 1 1", "> show 2", "> grab into 2", "> table", "> close" and "- the grab is stopped".
#pragma once

#include "standins/hardware/kit/library_board.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qv::hardware {

class Ip8Board final : public LibraryBoard {
public:
    static constexpr size_t kRegisterImage = 0x200;

    explicit Ip8Board(machine::Socket& socket);

    /// The plugged board, null when there is none.
    static Ip8Board* plugged();

    uint8_t status();
    void reset(bool reset);
    void close();
    /// A call that the board only logs.
    void note(std::string_view call, std::span<const int> values);

    int width() const { return pal_ ? 768 : 640; }
    int height() const { return pal_ ? 576 : 480; }
    bool pal() const { return pal_; }
    int buffers() const { return static_cast<int>(buffers_.size()); }
    uint8_t* registerImage(int which) { return images_[static_cast<size_t>(which)].data(); }
    uint8_t displayKind() const { return displayKind_; }

    bool inSync() const;
    void grabOne();
    void grabContinuously(bool on);
    bool grabbing();
    void fill(uint8_t value);
    std::span<uint8_t> line(int y);

    uint8_t contrast = 32;
    uint8_t brightness = 32;
    uint8_t channel = 0;
    uint8_t camera = 1;
    uint8_t sync = 0;
    uint8_t shown = 0;
    uint8_t grabInto = 0;
    int16_t overlayShown = 0;
    int16_t overlayHalf = 0;

    void log(std::string_view line) { log_.sent(line); }

private:
    void store(uint32_t frame);
    uint8_t digitise(uint16_t sample) const;
    machine::Nanoseconds frame() const;

    bool pal_;
    uint8_t firstStatus_;
    uint8_t displayKind_;
    uint32_t grabs_ = 0;
    bool started_ = false;
    bool continuous_ = false;
    bool stopping_ = false;
    std::vector<std::vector<uint8_t>> buffers_;
    std::array<std::array<uint8_t, kRegisterImage>, 2> images_{};
    std::optional<uint32_t> stored_; ///< the frame that the acquisition buffer holds
};

} // namespace qv::hardware
