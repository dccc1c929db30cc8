// The Coreco Oculus TCX behind its driver module ODXTCX, which ODX.INI names.
//
// Settings of its section: Mode (the colour mode: 0 monochrome, 1 red, green and blue planes, 2 a mode
// that the frame-grabber driver cannot use; 0 at default), Width (640) and Height (480) of the frame,
// Display (the display mode at power-on, 1), Key (the key's colour number, 5), Table (entries of the
// output look-up table: 0, 512 or 768; 768 at default), Instances (boards that the module serves, 1 to 8;
// 1 at default), Faults (standins/hardware/kit/faults.h). It occupies no ports, since only its driver
// module reaches it. The board invents this much of itself:
//
// - Parameters are 16-bit values numbered 0 to 127, 0 at power-on apart from those named in common/odx.h:
//   parameter 1 is 1, the working window is the frame (0, 0, Width, Height), the full memory is 1024 x 512
//   pixels in each of three 8-bit planes, the depth is 8 bits a plane, contrast 255 and brightness 128.
//   The memory is 0 at power-on.
// - Its camera shows the camera pattern, 30 frames a second from power-on: gray on input 0 in mode 0 (the
//   other inputs have no signal and are black), red, green and blue in the three planes in mode 1. The
//   digitiser makes a sample s into s x contrast / 255 + brightness - 128, cut to 0 to 255.
// - A grab takes the next frame that starts and lands in the working window at that frame's end;
//   parameter 25 reads 1 until then. Continuous acquisition keeps the window at the last whole frame; a
//   stop lets the next frame complete, keeps it and reads busy until then.
// - A line transfer moves the pixels of the selected plane from the position on, as far as the memory
//   goes, and the receive after a read answers how many moved. A clear writes parameter 4 into the working
//   window of the selected plane, keeping the bits that parameter 5 has set.
// - Each call of an entry takes 5 us. The module answers its instance count as 0 without a board.
//
// Faults: absent, busy (the board never completes a grab or a stop: parameter 25 stays 1). An exchange is
// a grab or a stop.
//
// The wire log shows "> set 73 3", "> window 0 0 1024 512", "> clear plane 1", "> grab", "> live",
// "> stop", "< frame 7 grabbed", "> table 768" and, for an instance other than 0, the same behind
// "instance 2: ".
#pragma once

#include "standins/hardware/kit/library_board.h"

#include <array>
#include <cstdarg>
#include <optional>
#include <string>
#include <vector>

namespace qv::hardware {

class OculusBoard final : public LibraryBoard {
public:
    static constexpr int kMemoryWidth = 1024;
    static constexpr int kMemoryHeight = 512;

    explicit OculusBoard(machine::Socket& socket);

    /// The plugged board, null when there is none.
    static OculusBoard* plugged();

    int instances() const { return instances_; }
    /// A command of the send entry of an instance, its arguments as the caller passed them.
    int16_t send(int instance, int16_t command, va_list arguments);
    int16_t receive();

private:
    int16_t& parameter(int number);
    void log(int instance, const std::string& line);
    void acquire(int instance, int mode);
    void grabNext();
    void store(uint32_t frame);
    void clear();
    void transfer(bool read, uint8_t* buffer, int count);
    void loadTable(int instance, const uint16_t* table);
    uint8_t digitise(uint16_t sample);
    std::vector<uint8_t>& plane();

    int instances_;
    uint32_t exchanges_ = 0;
    bool live_ = false;
    std::array<int16_t, 128> parameters_{};
    int16_t pending_ = 0;
    int positionX_ = 0;
    int positionY_ = 0;
    std::array<std::vector<uint8_t>, 3> planes_;
    std::vector<uint16_t> table_;
    std::optional<uint32_t> stored_; ///< the frame that the working window holds
};

} // namespace qv::hardware
