// The TrueVision Targa+ behind its board library TPDLL.
//
// Settings of its section: Width (512) and Height (480) of the frame, Bytes (bytes a pixel: 1, 2, 3 or 4;
// 2 at default), Open (what the library's open answers, 0 at default), Unusable (1: the board says that it
// cannot be used), Faults (standins/hardware/kit/faults.h). It occupies no ports, since only its library
// reaches it. The board invents this much of itself:
//
// - Its camera shows the camera pattern in colour, 30 frames and 60 fields a second from power-on, on
//   every input. Pixels are stored as 8-bit gray (1 byte), as a little-endian word of 5-bit red, green and
//   blue from bit 10 down (2 bytes), or as blue, green and red bytes, with a fourth byte 0 (3 and 4 bytes).
// - Board line 0 is the bottom line of the picture. Live display (display mode 3) keeps the memory at the
//   last whole frame; stopping the acquisition keeps that frame.
// - Each call takes 5 us; waiting for a field takes until the field starts.
// - The mode record starts with its words 22 and 26 at 0, 112 at 5 and 240 at 255.
//
// Faults: absent (the open answers -4), busy (the camera never syncs: a wait for a field gives up after
// the library's time-out of one second, and stopping keeps the memory as it was). An exchange is a field
// waited for.
//
// The wire log shows "> open", "< 0", "> close", "> display 3", "> stop", "< frame 7 grabbed",
// "> genlock 1", "> input 2", "> mode 22=1 26=1 112=0 240=127", "> clear" and
// "- no sync, the wait for a field is abandoned".
#pragma once

#include "common/tpdll.h"
#include "standins/hardware/kit/library_board.h"

#include <optional>
#include <span>
#include <vector>

namespace qv::hardware {

class TargaBoard final : public LibraryBoard {
public:
    explicit TargaBoard(machine::Socket& socket);

    /// The plugged board, null when there is none.
    static TargaBoard* plugged();

    int16_t open();
    bool unusable() const { return unusable_; }
    void close();
    int16_t value(int parameter) const;
    void setDisplay(int mode);
    const TpModeRecord& mode() const { return record_; }
    void setMode(const TpModeRecord& record);
    void stop();
    void waitField();
    int16_t lockSetting() const { return lockSetting_; }
    void setLockSetting(int16_t value);
    int16_t genlock() const { return genlock_; }
    void setGenlock(int16_t state);
    int16_t input() const { return input_; }
    void setInput(int16_t input);
    void setRect(int left, int top, int right, int bottom);
    void read(std::span<uint8_t> bytes);
    void write(std::span<const uint8_t> bytes);
    void clear(int left, int top, int right, int bottom, uint8_t value);

private:
    void follow();
    void store(uint32_t frame);
    void encode(uint8_t red, uint8_t green, uint8_t blue, uint8_t* pixel) const;
    /// Calls `move(byte of the memory, index in the transfer)` for the rectangle's bytes, row after row.
    template <class Move>
    void transfer(size_t bytes, Move move);

    int width_;
    int height_;
    int bytes_;
    int16_t openAnswer_;
    bool unusable_;
    uint32_t fields_ = 0;
    bool live_ = false;
    bool synced_ = true;
    int16_t lockSetting_ = 1;
    int16_t genlock_ = 0;
    int16_t input_ = 0;
    RECT rect_{};
    TpModeRecord record_{};
    std::vector<uint8_t> memory_;
    std::optional<uint32_t> stored_;
};

} // namespace qv::hardware
