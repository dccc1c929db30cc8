// The Matrix PCgrab-G behind its board library MVWPCG.
//
// Settings of its section: Error (the error word that the open writes, 0 at default: one of `PcgError` or
// any other number), Faults (standins/hardware/kit/faults.h). It occupies no ports, since only its library
// reaches it. The board invents this much of itself:
//
// - Its camera shows the camera pattern at 30 frames a second from power-on, and the frame memory holds
//   768 x 512 pixels, 0 at power-on. A snap of one frame takes the next frame that starts and returns at
//   its end; live video keeps the memory at the last whole frame.
// - Each procedure takes 5 us. The output look-up table only changes what the board's monitor shows.
//
// Faults: absent (the open makes no object and writes the error word 7, "the library could not be
// loaded"), busy (the camera never syncs: a snap gives up after the library's time-out of one second and
// leaves the memory as it was), memory (the open makes no object and writes the error word 7). An exchange
// is a snap.
//
// The wire log shows "> open pcgini.ini", "< error 0", "> snap", "< frame 7 grabbed", "> live",
// "> stop live", "> after live 2", "> table 0", "> close" and "- no sync, the snap is abandoned".
#pragma once

#include "common/mvwpcg.h"
#include "standins/hardware/kit/library_board.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qv::hardware {

class PcgrabBoard final : public LibraryBoard {
public:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 512;

    explicit PcgrabBoard(machine::Socket& socket);

    /// The plugged board, null when there is none.
    static PcgrabBoard* plugged();

    /// The object for a library open, null when it cannot be made; writes the error word.
    PcgBoard* open(std::string_view settings, int16_t& error);
    void close();

    void snap();
    void startLive();
    void stopLive();
    void afterLive(int how);
    void loadTable(int channel);
    /// The memory of line y, empty outside it.
    std::span<uint8_t> line(int y);

private:
    void store(uint32_t frame);
    void follow();

    int16_t error_;
    PcgBoard object_;
    uint32_t snaps_ = 0;
    bool live_ = false;
    std::vector<uint8_t> memory_;
    std::optional<uint32_t> stored_;
};

} // namespace qv::hardware
