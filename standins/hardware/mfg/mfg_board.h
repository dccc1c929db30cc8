// Imaging Technology's MFG behind its board library MFGMM and the support library WIN_AI.
//
// Settings of its section: Acquisition (the module: amvs, amclr or amdig; amvs at default), Slot (the slot
// that WIN_AI's register read answers, the module's own at default: 3 AMVS, 2 AMCLR, 4 AMDIG), Display (the
// display kind of the configuration, 1 at default), Camera (the digital module's camera mode 0 to 3 for 8,
// 10, 12 and 16 bits, 2 at default), the library's settings (standins/hardware/winai/ai_board.h) and Faults
// (standins/hardware/kit/faults.h). It occupies no ports, since only its libraries reach it. The board
// invents this much of itself:
//
// - The configuration's frame sizes are 640 x 480 for channel 0, 512 x 512 for 1, 768 x 574 for 2 and
//   640 x 480 for 3.
// - Its memory is three planes of 1024 x 1024 bytes, 0 at power-on. The monochrome module and the digital
//   one at 8 bits keep their pixels in the second plane; the colour module keeps red, green and blue in
//   the first, second and third; a deeper digital camera keeps the sample's high 8 bits in the second plane
//   and the rest in the low bits of the third. Reading all planes gives the second plane, the mean of the
//   three on the colour module, and for a 12-bit camera the 16-bit sample; writing all planes is the
//   reverse.
// - Its camera shows the camera pattern on channel 0 (colour on the colour module, the samples of the
//   camera's bits on the digital one); the other channels have no signal and are black. Frames follow
//   each other 30 a second from power-on. A stage's gain code c passes a sample s as s x k / 4, cut to 0 to
//   255, with k = 3, 4, 1, 2 for c = 0 to 3; the gain code is 1 at power-on, which passes the pattern.
// - A grab takes the next frame that starts and returns at its end; continuous acquisition keeps the
//   memory at the last whole frame, and stopping keeps it. The camera interface's fields read what was
//   written, 0 at first; a Xillix camera stopped while continuous acquisition runs (field 83h set to 2)
//   finishes the frame that runs, and the write returns when it is whole.
// - The trigger mode is 1 (free running) at power-on; in mode 0 a grab takes the first frame that starts
//   after the next pulse of the external trigger. Each library call takes 5 us.
//
// Faults: absent, busy (the camera never syncs: a grab gives up after the library's time-out of one
// second and keeps the memory). An exchange is a grab.
//
// The wire log shows "> acquire mode 2", "> planes 2", "> input mode 8", "> clear", "> grab",
// "< frame 7 grabbed", "> live", "> stop", "> trigger 0", "> channel 1", "> gain 3", "> display 2",
// "> select display 0", "> table", "> table bank 256", "> field A0:12 997" and
// "- no sync, the grab is abandoned".
#pragma once

#include "common/mfgmm.h"
#include "standins/hardware/kit/camera_clock.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/wire_log.h"
#include "standins/hardware/winai/ai_board.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace qv::hardware {

class MfgBoard final : public AiBoard {
public:
    enum class Module { Monochrome, Colour, Digital };
    static constexpr int kSide = 1024;

    explicit MfgBoard(machine::Socket& socket);

    static MfgBoard* plugged();

    std::optional<int16_t> configuration(std::string_view file) override;
    void query(uint16_t request, std::span<uint16_t> words) override;
    void request(std::string_view what) override;
    void readMemory(uint32_t address, std::span<uint8_t> bytes) override;
    void writeMemory(uint32_t address, std::span<const uint8_t> bytes) override;
    uint16_t readRegister(int16_t space, uint16_t address, int16_t bits) override;

    const uint8_t* configurationRecord() const { return record_.data(); }

    void setPlanes(int16_t planes);
    void clear();
    void snap();
    void startLive();
    void stop();
    int16_t channel(int16_t value);
    int16_t gain(uint32_t stage, int16_t code);
    void readLine(int x, int y, int count, uint8_t* buffer);
    void writeLine(int x, int y, int count, const uint8_t* buffer, bool onePlane);
    void writeField(uint16_t field, int16_t bits, int16_t value);
    int16_t readField(uint16_t field) const;

    int16_t trigger = 1;
    int16_t cameraMode;

private:
    int bits() const;
    int planeIndex() const;
    void store(uint32_t frame);
    void follow();
    uint16_t digitise(uint16_t sample) const;

    Module module_;
    int slot_;
    std::array<uint8_t, kMfgConfigurationBytes> record_{};
    int16_t planes_ = MFGP_ALL;
    int16_t channel_ = 0;
    std::array<int16_t, 4> gains_{1, 1, 1, 1};
    bool live_ = false;
    std::optional<uint32_t> shown_;
    std::array<std::vector<uint8_t>, 3> memory_;
    std::map<uint16_t, int16_t> fields_;
};

} // namespace qv::hardware
