// The board part of the Matrox IP-8: 8-bit gray in several frame buffers through MXBOARD, with live video
// in an overlay on the VGA screen that the caller keys with RGB(128, 128, 0).
#include "acquisition/grabbers/framework/board.h"
#include "common/mxboard.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/shapes.h"
#include "platform/user/input.h"

#include <array>

namespace qv::grabbers {
namespace {

// Captures and shows 8-bit frames by calling the MXBOARD driver, which holds nearly all the state.
// The object itself keeps the geometry of the video standard and one saved sync setting. open()
// must come first, since it picks that geometry, which frameSize() and the overlay methods then
// use. start() saves the sync setting and freeze() puts it back if it finds the board grabbing,
// while snap() saves and restores its own copy within one call. Waits on the board are bounded by
// a number of polls, so a board that does not answer delays a call but cannot hang it.
constexpr int kPolls = 4095;
constexpr COLORREF kKeyColour = RGB(128, 128, 0);

/// Polls until the board answers as wanted, at most `kPolls` times.
template <class Ask>
void waitWhile(Ask ask)
{
    // The limit counts questions, not time, and running out is not reported. A caller that must
    // know asks the board again, as waitForGrab() does.
    for (int poll = 0; poll < kPolls && ask(); ++poll) {
    }
}

/// The start of a frame: a sync pulse, its end, and the next pulse.
void waitForFrameStart()
{
    // Called in the middle of a pulse, the first wait ends at once, the second passes the rest of
    // that pulse and the third finds the start of a new one. Without the last two, a grab could
    // begin late in a pulse.
    waitWhile([] { return MXVSYNC() == 0; });
    waitWhile([] { return MXVSYNC() == 1; });
    waitWhile([] { return MXVSYNC() == 0; });
}

/// Waits for the grab to end, and stops one that does not, so that the next capture can start afresh.
void waitForGrab()
{
    waitWhile([] { return MXGRABBING() == 1; });
    // The wait may have ended by running out of polls, so the state is asked once more.
    if (MXGRABBING() == 1)
        MXGRABCONTINUOUS(0);
}

int16_t percentOf(uint8_t level)
{
    // The division truncates: level 32 gives 3200 / 63 = 50 and level 31 gives 49.
    return static_cast<int16_t>(level * 100 / 63);
}

int16_t levelOf(int16_t percent)
{
    // Takes 0 to 100, which percentSetting() ensures. Truncation here and in percentOf() means
    // that 50 is stored as 31 and read back as 49.
    return static_cast<int16_t>(percent * 63 / 100);
}

class Ip8 final : public Board {
public:
    Numbering numbering() const override { return Numbering::Newer; }
    std::string_view name() const override { return "Matrox IP8"; }

    int16_t open() override
    {
        uint8_t status = MXSTATUS();
        // One reset is tried. If the board still asks for another, the new status is not MXS_READY
        // and the open fails below.
        if (status == MXS_NEEDSRESET) {
            MXRESET(1);
            status = MXSTATUS();
        }
        if (status == MXS_NODRIVER || status == MXS_NODRIVERATALL)
            return ACQOPEN_NOFILE;
        if (status != MXS_READY)
            return ACQOPEN_NOINIT;
        MXRESET(0);
        pal_ = MXPALFLAG != 0;
        MXSETTIMING(pal_ ? 6 : 2);
        // The frame is 768 by 576 under the flag and 640 by 480 otherwise. The size is fixed here
        // until the next open.
        width_ = pal_ ? 768 : 640;
        height_ = pal_ ? 576 : 480;
        xOffset_ = pal_ ? 0 : 1;
        setUp();
        MXFILL(&kBlack);
        return ACQOPEN_OK;
    }

    void close() override { MXCLOSE(); }

    int16_t control(int16_t code, int16_t value, void* /*data*/, bool query) override
    {
        // A set and a query share a code and both answer the value from before the call; the
        // helpers write when `query` is false. Codes with a fixed answer ignore `value`.
        switch (code) {
        case ACQC_COLOR:
            return 0;
        case ACQC_PASSTHRU:
            return MXDISPLAYKIND() == 1 ? int16_t{0} : int16_t{2};
        case ACQC_CAPS:
            return static_cast<int16_t>(ACQCAP_COMPOSITE | ACQCAP_RGB | ACQCAP_CHANNEL | ACQCAP_CONTRAST |
                                        ACQCAP_BRIGHTNESS | ACQCAP_GENLOCK | ACQCAP_TWOMONITOR);
        case ACQC_CAMERA:
            return camera(value, query);
        case ACQC_CHANNEL:
            // The current channel is read as an argument, so before the helper writes, and the
            // answer is the old channel. The lambda supplies the second argument that MXSETCHANNEL
            // takes.
            return registerSetting(MXGETCHANNEL(), value, query, [](int16_t v) { MXSETCHANNEL(v, 0); });
        case ACQC_CONTRAST:
            return percentSetting(MXGETCONTRAST(), value, query, MXSETCONTRAST);
        case ACQC_BRIGHTNESS:
            return percentSetting(MXGETBRIGHTNESS(), value, query, MXSETBRIGHTNESS);
        case ACQC_GENLOCK:
            return registerSetting(MXGETSYNC(), value, query, MXSETSYNC);
        case ACQC_BITS:
            return 8;
        default:
            return -1;
        }
    }

    FrameSize frameSize() const override { return {width_, height_}; }
    int16_t frameCount() const override { return MXBUFFERCOUNT; }

    int16_t selectFrame(int16_t value, bool query) override
    {
        // Read before the switch, because a successful selection answers the old buffer.
        const uint8_t current = MXGETBUFFER();
        if (query)
            return current;
        if (value < 0 || value >= MXBUFFERCOUNT)
            return -1;
        // Display and grab move together, so the buffer on show is also the one that the next
        // capture fills.
        MXSHOWBUFFER(value);
        MXGRABBUFFER(value);
        return current;
    }

    void clear() override { MXFILL(&kBlack); }

    void start() override
    {
        // Leaving here changes nothing, so keptSync_ still holds the value from the last real
        // start.
        if (MXLIVEREADY() == 0)
            return;
        keptSync_ = MXGETSYNC();
        MXSETSYNC(1);
        waitForFrameStart();
        MXGRABCONTINUOUS(1);
    }

    void freeze() override
    {
        // Without a running grab there is no sync setting from start() to put back.
        if (MXGRABBING() != 1)
            return;
        MXGRABCONTINUOUS(0);
        // The sync setting is changed back after the grab has ended, not under a frame still being
        // taken.
        waitForGrab();
        MXSETSYNC(keptSync_);
    }

    void snap() override
    {
        const uint8_t sync = MXGETSYNC();
        MXSETSYNC(1);
        int16_t shown = 0;
        int16_t half = 0;
        // The overlay is off during the capture, and its two settings are kept so that live video
        // returns as it was.
        MXGETOVERLAY(&shown, &half);
        MXSETOVERLAY(0, 0);
        waitForFrameStart();
        // Live video already fills the buffer, so stopping it leaves the picture; otherwise a
        // single frame is grabbed.
        if (MXGRABBING() == 1)
            MXGRABCONTINUOUS(0);
        else
            MXGRABFRAME();
        waitForGrab();
        MXSETOVERLAY(shown, half);
        MXSETSYNC(sync);
        // Returns at the start of a fresh sync pulse, or when the polls run out.
        waitWhile([] { return MXVSYNC() != 0; });
        waitWhile([] { return MXVSYNC() == 0; });
    }

    void getLine(int x, int y, int count, void* buffer) override
    {
        int16_t originX = 0;
        int16_t originY = 0;
        // The driver's lines count from its own origin, so frame coordinates are shifted by it. It
        // is asked for at each line and not kept.
        MXLINEORIGIN(&originX, &originY);
        MXREADLINE(static_cast<int16_t>(x + originX), static_cast<int16_t>(y + originY),
                   static_cast<int16_t>(count), 1, static_cast<uint8_t*>(buffer));
    }

    void putLine(int x, int y, int count, const void* buffer) override
    {
        int16_t originX = 0;
        int16_t originY = 0;
        MXLINEORIGIN(&originX, &originY);
        MXWRITELINE(static_cast<int16_t>(x + originX), static_cast<int16_t>(y + originY),
                    static_cast<int16_t>(count), 1, static_cast<const uint8_t*>(buffer));
    }

    int16_t setPalette(const uint16_t* table) override
    {
        // The caller's table is three columns of 256 words, one after another, and the driver
        // wants them woven: entry 5 comes from words 5, 261 and 517 and goes to bytes 15 to 17.
        // The high byte of each word is dropped.
        std::array<uint8_t, 768> triplets{};
        for (size_t i = 0; i < 256; ++i) {
            triplets[3 * i] = static_cast<uint8_t>(table[i]);
            triplets[3 * i + 1] = static_cast<uint8_t>(table[256 + i]);
            triplets[3 * i + 2] = static_cast<uint8_t>(table[512 + i]);
        }
        MXLOADTABLE(0, triplets.data(), 255, 0);
        return 0;
    }

    int16_t openHardLive(int16_t* width, int16_t* height) override
    {
        // The overlay shows the frame at half size, so 640 by 480 is announced as 320 by 240.
        tell(width, width_ / 2);
        tell(height, height_ / 2);
        MXSETOVERLAY(1, 1);
        return 0;
    }

    void closeHardLive() override { MXSETOVERLAY(0, 0); }
    void moveHardLive(int x, int y) override
    {
        MXSETOVERLAYPOSITION(static_cast<int16_t>(x + xOffset_), static_cast<int16_t>(y));
    }

    void paintHardLive(HDC dc, int x, int y, int width, int height) override
    {
        // The right and bottom edges lie outside the filled area: x 10 and width 30 paint columns
        // 10 to 39.
        const RECT area{clampToShort(x), clampToShort(y), clampToShort(x + width), clampToShort(y + height)};
        const OwnedBrush key(CreateSolidBrush(kKeyColour));
        // The pointer must not be drawn over the key, where the overlay would show it.
        DisplayCursorExclusion(0);
        FillRect(dc, area, key.get());
        DisplayCursorExclusion(1);
    }

private:
    static constexpr uint32_t kBlack = 0;

    static void setUp()
    {
        MXSETDISPLAYSOURCE(0);
        MXSETSYNCSOURCE(1);
        MXSETTABLEROUTE(0, 0);
        MXSETGRABMODE(2);
        MXSETINPUTFILTER(1);
        MXSETTABLEROUTE(1, 1);
        MXSETKEYMODE(0);
        MXSETMIXMODE(1);
        MXSETFADE(0);
        MXSETTABLEROUTE(1, 1);
        MXSETZOOM(0);
        MXSETPAN(0);
        MXSETSCROLL(0);
        MXSETOVERLAYPOSITION(0, 0);
    }

    template <class Write>
    static int16_t registerSetting(uint8_t previous, int16_t value, bool query, Write write)
    {
        if (!query)
            write(value);
        return previous;
    }

    static int16_t percentSetting(uint8_t previous, int16_t value, bool query, void (*write)(int16_t))
    {
        // Values out of range are cut, not refused: 150 becomes 100 and is written as 63.
        if (!query)
            write(levelOf(std::clamp<int16_t>(value, 0, 100)));
        return percentOf(previous);
    }

    static int16_t camera(int16_t value, bool query)
    {
        // A bad camera is refused before anything is written; a query ignores `value`.
        if (!query && value != 0 && value != 1)
            return -1;
        const uint8_t previous = MXGETCAMERA();
        // Callers count cameras from 0 and the driver from 1. On reading, a driver number other
        // than 2 counts as camera 0.
        if (!query)
            MXSETCAMERA(value == 0 ? 1 : 2);
        return previous == 2 ? int16_t{1} : int16_t{0};
    }

    bool pal_ = false;
    int16_t width_ = 640;
    int16_t height_ = 480;
    // Columns added to the overlay's position: 1 for the 640-wide frame, so x 100 is sent as 101,
    // and 0 for the 768-wide one.
    int xOffset_ = 1;
    uint8_t keptSync_ = 0;
};

} // namespace

Board& board()
{
    // Built on the first call and kept until the program ends, so fields outlive close(); open()
    // sets the geometry anew.
    static Ip8 ip8;
    return ip8;
}

} // namespace qv::grabbers
