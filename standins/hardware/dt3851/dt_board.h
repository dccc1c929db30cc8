// The Data Translation DT3851 behind its board library DT51DLL and the support library WIN_AI.
//
// Settings of its section: Display (monitor: the board's own monitor shows its display frame; vga: the
// display runs on the VGA; monitor at default), Memory (megabytes of frame memory, 4 at default), Open
// (what opening the board answers, 0 at default), Configuration (0: "dt3851.rlm" names no configuration
// of the board), Trigger (milliseconds between the pulses of the external trigger from power-on, 100 at
// default; 0: no pulse ever comes), the library's settings (standins/hardware/winai/ai_board.h) and Faults
// (standins/hardware/kit/faults.h). It occupies no ports, since only its libraries reach it. The board
// invents this much of itself:
//
// - Frame memory holds the display frame (768 x 512, 8 bits, id 1 at address 0) and the frames that are
//   allocated, each behind the one before, until the memory is used up. A frame's line takes pitch x depth
//   bytes, the pitch counting groups of 8 pixels. Memory is 0 at power-on; addresses outside every frame
//   read FFh and keep nothing.
// - Its camera shows the gray camera pattern on input 0 (inputs 1 to 3 have no signal and are black), one
//   frame every two fields at the field rate that is set (60 Hz at power-on, with the NTSC geometry of
//   640 x 480). The digitiser makes a sample s into (s - offset / 16) x (4 + gain) / 4, cut to 0 to 255;
//   gain code and offset are 0 at power-on, which passes the pattern unchanged.
// - An acquisition takes the next frame that starts and lands in its destination at that frame's end;
//   until then the board is not idle. While the external trigger is on, it takes the first frame that
//   starts after the next pulse. Continuous acquisition keeps the display frame at the last whole
//   frame; a stop keeps it. Averaging takes the next `count` frames, calling WIN_AI's procedure after
//   each (an answer other than 1 abandons it), and writes their sum divided by the count into the display
//   frame (mode 1) or into the first frame allocated since the board was reset (mode 0).
// - The information's display mode is 1 on the monitor and 2 on the VGA; the acquisition query's word
//   7Ah is 1 and the display query's word 3Eh is 8 on the VGA, both 0 on the monitor.
// - Each library call takes 5 us; averaging takes the frames that it sums.
//
// Faults: absent, busy (the camera never syncs: no acquisition ends and the board is never idle again;
// averaging gives up after a second), memory (a frame's allocation fails). An exchange is an acquisition
// or an allocation.
//
// The wire log shows "> open 1", "> reset", "> close", "> allocate 2 768 x 512 x 8", "> free 2",
// "> acquire into 1", "< frame 7 grabbed", "> live", "> stop", "> average 4 into 1", "> copy 1 to 3",
// "> input 1", "> channel 1", "> trigger 1", "> standard 768 x 512", "> output table", "> key 0",
// the display switches ("> overlay 1", "> live display 0", "> external 0") and WIN_AI's requests.
#pragma once

#include "common/dt51dll.h"
#include "standins/hardware/kit/camera_clock.h"
#include "standins/hardware/kit/faults.h"
#include "standins/hardware/kit/wire_log.h"
#include "standins/hardware/winai/ai_board.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace qv::hardware {

class DtBoard final : public AiBoard {
public:
    explicit DtBoard(machine::Socket& socket);

    static DtBoard* plugged();

    std::optional<int16_t> configuration(std::string_view file) override;
    void query(uint16_t request, std::span<uint16_t> words) override;
    void request(std::string_view what) override;
    void readMemory(uint32_t address, std::span<uint8_t> bytes) override;
    void writeMemory(uint32_t address, std::span<const uint8_t> bytes) override;
    uint16_t readRegister(int16_t space, uint16_t address, int16_t bits) override;

    int16_t open(int16_t configuration);
    void reset();
    std::optional<uint32_t> allocate(int width, int height, int bits);
    void free(uint32_t id);
    bool map(uint32_t id, std::span<uint8_t, kDtMappingBytes> record) const;
    std::vector<uint32_t> allocated() const;
    void copy(uint32_t source, const int16_t* sourceArea, uint32_t destination,
              const int16_t* destinationArea);
    void acquire(uint32_t destination, int width, int height);
    void startLive();
    void stop();
    bool idle() const;
    void selectInput(int16_t input);
    void setTrigger(bool on);
    int16_t average(const int16_t* area, int32_t count, int32_t mode);

    bool onVga() const { return vga_; }
    int16_t displayMode() const { return vga_ ? 2 : 1; }

    std::array<int16_t, kDtGeometryWords> geometry{125, 764, 1, 75, 78, 1, 75, 78, 1, 20, 499, 1};
    std::array<int16_t, kDtGainWords> gain{};
    std::array<uint8_t, kDtSyncBytes> sync{};
    float pixelClock = 12.5F;
    float lineFrequency = 15.734F;
    float fieldRate = 60.0F;
    int16_t channel = 0;
    std::array<uint16_t, 256> inputTable{};
    std::array<uint16_t, 256> secondTable{};
    std::array<uint16_t, 48> colourTables{};

    static constexpr uint32_t kDisplay = 1;

private:
    struct Frame {
        uint32_t base;
        int width, height, bits;
        std::vector<uint8_t> bytes;
        size_t size() const { return static_cast<size_t>(width) / 8 * static_cast<size_t>(bits) * height; }
        size_t pitchBytes() const { return static_cast<size_t>(width) / 8 * static_cast<size_t>(bits); }
    };

    Frame* frameAt(uint32_t address, size_t& offset);
    void store(uint32_t frame, uint32_t into, int width, int height);
    void follow();
    uint8_t digitise(uint16_t sample) const;
    machine::Nanoseconds period() const;

    bool vga_;
    size_t memoryBytes_;
    int16_t openAnswer_;
    bool configured_;
    int16_t input_ = 0;
    bool live_ = false;
    bool triggered_ = false;
    std::map<uint32_t, Frame> frames_;
    uint32_t nextId_ = 2;
    uint32_t nextBase_ = 0;
    std::optional<uint32_t> firstAllocated_;
    std::optional<uint32_t> shown_; ///< the camera frame that the display frame holds while live
};

} // namespace qv::hardware
