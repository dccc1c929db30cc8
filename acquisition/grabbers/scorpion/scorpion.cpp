// The board part of the Univision Scorpion: 640 x 480 pixels of 8-bit gray through STB_DLL, with live
// video in an area of the caller's window that it fills with the key colour.
#include "acquisition/grabbers/framework/board.h"
#include "acquisition/grabbers/framework/key_colour.h"
#include "common/stbdll.h"
#include "platform/kernel/clock.h"
#include "platform/user/input.h"

#include <string>

namespace qv::grabbers {
namespace {

// Drives the board through STB_DLL calls that take no handle, so the class itself keeps only a
// palette for the key colour and an error text. Line reads, changes of standard and the shutdown
// run inside a memory bracket, and the last two also hold back keyboard and mouse. Whether live
// video runs is asked of the library each time, not remembered here. The live picture shows where
// paintHardLive has filled the window with the key colour, which needs the palette made by open.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

/// A busy wait on the millisecond count, as the board needs between some of its calls.
void waitMilliseconds(uint32_t count)
{
    const uint32_t start = GetTickCount();
    // Unsigned subtraction stays right when the count wraps: from 0xFFFFFFFE to 3 gives 5. A wait
    // of 1 ends at the next change of the count.
    while (GetTickCount() - start < count) {
    }
}

/// The board's memory is reached between these brackets.
class MemoryAccess {
public:
    // The bracket does not count its uses: an inner one would end the access while the outer still
    // needs it.
    MemoryAccess() { STBMEMORYACCESS(0); }
    ~MemoryAccess() { STBMEMORYACCESS(1); }
    MemoryAccess(const MemoryAccess&) = delete;
    MemoryAccess& operator=(const MemoryAccess&) = delete;
};

/// Keyboard and mouse wait while the board switches.
class InputHeld {
public:
    InputHeld() { EnableHardwareInput(false); }
    // Runs on each way out of the scope, so input cannot stay disabled after an early return.
    ~InputHeld() { EnableHardwareInput(true); }
    InputHeld(const InputHeld&) = delete;
    InputHeld& operator=(const InputHeld&) = delete;
};

class Scorpion final : public Board {
public:
    Numbering numbering() const override { return Numbering::Newer; }
    std::string_view name() const override { return "Univision Scorpion"; }

    int16_t open() override
    {
        STBINIT(255, 121, 121);
        palette_ = explicitPalette();
        error_ = "No Error";
        return ACQOPEN_OK;
    }

    void close() override
    {
        {
            // Destruction runs backwards: memory access ends first, then input is enabled again.
            // Inside, live video is stopped before the standard is reset and the memory cleared.
            const InputHeld held;
            waitMilliseconds(1);
            const MemoryAccess access;
            freeze();
            STBSETSTANDARD(0, 1, 0);
            clear();
        }
        palette_.reset();
    }

    int16_t control(int16_t code, int16_t value, void* data, bool query) override
    {
        switch (code) {
        case ACQC_COLOR:
            return 0;
        case ACQC_PASSTHRU:
            return 1;
        case ACQC_CAPS:
            return static_cast<int16_t>(ACQCAP_CHANNEL | ACQCAP_VOLTAGE);
        case ACQC_VIDEOSTD:
            return query ? standard() : switchStandard(value);
        case ACQC_CHANNEL:
            return channel(value, query);
        case ACQC_BITS:
            return 8;
        // The data must point to two 16-bit words, for a query as well, since both are written.
        case ACQC_VOLTAGE:
            return voltages(static_cast<int16_t*>(data), query);
        default:
            return -1;
        }
    }

    FrameSize frameSize() const override { return {kWidth, kHeight}; }

    void clear() override { STBCLEAR(0, 0, 1024); }

    void snap() override
    {
        waitMilliseconds(1);
        STBACQUIRE(STB_SINGLE, 2);
        // Returns only when the grab is over, so a line read after snap comes from the finished
        // frame.
        STBWAITGRAB();
    }

    void start() override
    {
        waitMilliseconds(1);
        STBACQUIRE(STB_CONTINUOUS, 2);
    }

    // Ends live video by asking for one last single frame and waiting for it, which leaves a whole
    // picture in memory. When nothing is live no grab is made, so a snapped picture survives.
    void freeze() override
    {
        if (STBACQMODE() == STB_CONTINUOUS) {
            STBACQUIRE(STB_SINGLE, 2);
            STBWAITGRAB();
        }
    }

    void getLine(int x, int y, int count, void* buffer) override
    {
        const MemoryAccess access;
        STBREADLINE(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(count),
                    static_cast<uint8_t*>(buffer));
    }

    bool hasOutputTable() const override { return false; }

    void paintHardLive(HDC dc, int x, int y, int width, int height) override
    {
        fillWithKey(dc, palette_.get(), 0, x, y, width, height);
    }

    int16_t errorMessage(char* buffer) override { return copyText(buffer, error_); }

private:
    // Opens no memory bracket of its own; the caller must hold one, as standard and switchStandard
    // do.
    static int16_t readStandard()
    {
        uint8_t standard = 0;
        uint8_t sync = 0;
        uint8_t gain = 0;
        STBGETVIDEO(&standard, &sync, &gain);
        return standard != 0 ? 1 : 0;
    }

    static int16_t standard()
    {
        const MemoryAccess access;
        return readStandard();
    }

    static int16_t switchStandard(int16_t value)
    {
        const InputHeld held;
        waitMilliseconds(1);
        const MemoryAccess access;
        // Has to be read before the change, because the answer is the former standard. A value
        // such as 5 changes no standard, yet the memory is still cleared.
        const int16_t previous = readStandard();
        if (value == 0 || value == 1)
            STBSETSTANDARD(value, 1, 0);
        STBCLEAR(0, 0, 1024);
        return previous;
    }

    static int16_t channel(int16_t value, bool query)
    {
        const int16_t previous = STBGETCHANNEL();
        // Only the low byte is passed on, so 258 selects 2.
        if (!query)
            STBSETCHANNEL(static_cast<int16_t>(value & 0xFF));
        return previous;
    }

    static int16_t voltages(int16_t* data, bool query)
    {
        uint8_t lower = 0;
        uint8_t upper = 0;
        // Read before setting, because the caller's words are replaced by the former values. With
        // 0 and 255 on the board and 10 and 200 in data, the board gets 10 and 200 and data comes
        // back as 0 and 255.
        STBGETVOLTAGE(&lower, &upper);
        if (!query)
            STBSETVOLTAGE(static_cast<int16_t>(data[0] & 0xFF), static_cast<int16_t>(data[1] & 0xFF));
        data[0] = lower;
        data[1] = upper;
        return 0;
    }

    OwnedPalette palette_;
    std::string error_;
};

} // namespace

Board& board()
{
    // Built on the first call; palette and error text are therefore shared by all callers.
    static Scorpion scorpion;
    return scorpion;
}

} // namespace qv::grabbers
