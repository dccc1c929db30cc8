// The board part of the Cardinal SNAPplus: a colour overlay board set up through SNAP, whose memory is
// read and written through its ports in 15-bit or 24-bit pixels.
#include "acquisition/grabbers/framework/board.h"
#include "acquisition/grabbers/framework/key_colour.h"
#include "acquisition/grabbers/snapplus/port_transfer.h"
#include "common/snap.h"
#include "common/status.h"
#include "platform/gdi/objects.h"

#include <array>
#include <vector>

namespace qv::grabbers {
namespace {

// The first value of the keying record in openHardLive() is the same index; the overlay shows
// where this colour is painted, so the two must agree.
constexpr int kKeyIndex = 14;
constexpr int16_t kNtsc = 5;
constexpr int16_t kPal = 6;
constexpr int kCompositeInput = 3;
constexpr int kInputOfCamera[] = {3, 2, 4}; ///< composite, RGB, S-video

// The reverse of kInputOfCamera, but not one to one: inputs 1 and 2 both count as camera 1, while
// choosing camera 1 selects input 2. An input without a camera gives -1.
int16_t cameraOfInput(int16_t input)
{
    switch (input) {
    case 1:
    case 2:
        return 1;
    case kCompositeInput:
        return 0;
    case 4:
        return 2;
    default:
        return -1;
    }
}

// Keeps little state of its own: the frame size, the window origin, a line buffer and the key
// palette. The pixel mode, scale, picture and gains stay with SNAP and are asked for when needed,
// so there is no second copy to keep in step.
class Snapplus final : public Board {
public:
    Numbering numbering() const override { return Numbering::Older; }
    std::string_view name() const override { return "Cardinal SNAPplus"; }

    int16_t open() override
    {
        if (SNAPUSABLE() == 0)
            return ACQOPEN_UNUSABLE;
        if (SNAPOPEN(0) == 0)
            return ACQOPEN_NOINIT;
        SNAPSOURCE(3);
        // Acquisition stops before the memory is cleared, so that live video does not write over
        // the zeros.
        SNAPACQUIRE(SNAP_FREEZE);
        clearMemory();
        std::array<int16_t, 4> setup{};
        SNAPGETSETUP(setup.data());
        SNAPPUTSETUP(setup.data());
        SNAPGETWINDOW(window_.data());
        std::array<int16_t, 4> display{};
        SNAPDISPLAYINFO(display.data());
        // The display's width decides the depth: 640 gives 24 bits, 800 and more give 15.
        SNAPSETPIXELMODE(display[1] >= 800 ? SNAP_15BIT : SNAP_24BIT);
        width_ = 640;
        height_ = 480;
        palette_ = explicitPalette();
        const int16_t allocated = guarded(int16_t{ACQOPEN_NOMEMORY}, [this] {
            // 4608 bytes, twice what the widest line of 768 pixels needs at 3 bytes each.
            // guarded() turns a failed allocation into the no-memory answer.
            line_.assign(2 * 3 * 768, 0);
            return int16_t{ACQOPEN_OK};
        });
        if (allocated != ACQOPEN_OK)
            palette_.reset();
        return allocated;
    }

    void close() override
    {
        SNAPACQUIRE(SNAP_FREEZE);
        SNAPOVERLAY(0);
        // An empty line buffer also marks the board as closed: getLine() and putLine() then return
        // without touching the ports.
        line_ = {};
        palette_.reset();
    }

    int16_t control(int16_t code, int16_t value, void* data, bool query) override
    {
        switch (code) {
        case ACQC_COLOR:
            return 1;
        case ACQC_PASSTHRU:
            return 2;
        case ACQC_CAPS:
            return 0x386F;
        case ACQC_VIDEOSTD:
            return standard(value, query);
        case ACQC_CAMERA:
            return camera(value, query);
        case ACQC_BRIGHTNESS:
            return picture(0, value, query);
        case ACQC_CONTRAST:
            return picture(1, value, query);
        case ACQC_SATURATION:
            return picture(2, value, query);
        case ACQC_HUE:
            return picture(3, value, query);
        case ACQC_RGBGAIN:
            return rgbGains(static_cast<int16_t*>(data), query);
        case ACQC_GRAY8: {
            // The framework keeps the setting and answers the previous one; the board is told only
            // when the call is not a query.
            const int16_t previous = gray8Setting(*this, value, query);
            if (!query)
                SNAPGRAY(value != 0 ? 1 : 0);
            return previous;
        }
        case ACQC_BITS:
            return 24;
        default:
            return -1;
        }
    }

    FrameSize frameSize() const override { return {width_, height_}; }

    void clear() override
    {
        // Lines 0 to the height: one more than the frame has.
        for (int16_t line = 0; line <= height_; ++line) {
            const std::array<int16_t, 2> which{0, line};
            SNAPCLEARLINE(0, 0, which.data());
        }
    }

    void snap() override
    {
        SNAPSETWINDOW(window_.data());
        std::array<int16_t, 2> scale{};
        // The scale is saved and put back around the grab. With the overlay open it is 50 percent,
        // and the frame would otherwise be stored at half size.
        SNAPGETSCALE(scale.data());
        const std::array<int16_t, 2> full{100, 100};
        SNAPSETSCALE(full.data());
        SNAPACQUIRE(SNAP_RUN);
        // A freeze straight after the run leaves one still picture in the memory.
        SNAPACQUIRE(SNAP_FREEZE);
        SNAPSETSCALE(scale.data());
    }

    void start() override
    {
        SNAPSOURCE(3);
        SNAPSETWINDOW(window_.data());
        SNAPACQUIRE(SNAP_RUN);
    }

    void freeze() override { SNAPACQUIRE(SNAP_FREEZE); }

    // Delivers red, green, blue for colour, or one green byte per pixel for gray. Positions are
    // relative to the window, because that is where the video lands in memory.
    void getLine(int x, int y, int count, void* buffer) override
    {
        if (line_.empty())
            return;
        auto* out = static_cast<uint8_t*>(buffer);
        const int bytes = pixelBytes();
        if (bytes == 3 && !gray8()) {
            // 24-bit colour has the size of the output, so it is read straight into the caller's
            // buffer and only red and blue change places. The other cases go through line_.
            readPixels(window_[0] + x, window_[1] + y, count, 3, {out, static_cast<size_t>(count) * 3});
            for (int i = 0; i < count; ++i)
                std::swap(out[3 * i], out[3 * i + 2]);
            return;
        }
        readPixels(window_[0] + x, window_[1] + y, count, bytes, line_);
        for (int i = 0; i < count; ++i) {
            if (bytes == 3) {
                out[i] = line_[3 * static_cast<size_t>(i) + 1];
                continue;
            }
            const auto word = static_cast<uint16_t>(line_[2 * static_cast<size_t>(i)] |
                                                    line_[2 * static_cast<size_t>(i) + 1] << 8);
            // Five bits of green move to the top of a byte, so full green 0x3E0 becomes 0xF8 and
            // the low three bits are 0.
            const uint8_t green = static_cast<uint8_t>((word & 0x3E0) >> 2);
            if (gray8()) {
                out[i] = green;
                continue;
            }
            out[3 * i] = static_cast<uint8_t>((word & 0x7C00) >> 7);
            out[3 * i + 1] = green;
            out[3 * i + 2] = static_cast<uint8_t>((word & 0x1F) << 3);
        }
    }

    // The input has three bytes per pixel, red first, even when gray reading is on. The line is
    // converted in line_, since the caller's buffer must not change.
    void putLine(int x, int y, int count, const void* buffer) override
    {
        if (line_.empty())
            return;
        const auto* in = static_cast<const uint8_t*>(buffer);
        const int bytes = pixelBytes();
        for (int i = 0; i < count; ++i) {
            const uint8_t* pixel = in + 3 * i;
            uint8_t* stored = line_.data() + static_cast<size_t>(i) * bytes;
            if (bytes == 3) {
                stored[0] = pixel[2];
                stored[1] = pixel[1];
                stored[2] = pixel[0];
                continue;
            }
            // Each colour keeps its top five bits: 0xFF, 0x80, 0x08 become 31, 16 and 1, packed as
            // 0x7C00 + 0x200 + 1 = 0x7E01.
            const auto word =
                static_cast<uint16_t>((pixel[0] >> 3) << 10 | (pixel[1] >> 3) << 5 | pixel[2] >> 3);
            stored[0] = static_cast<uint8_t>(word);
            stored[1] = static_cast<uint8_t>(word >> 8);
        }
        writePixels(window_[0] + x, window_[1] + y, count, bytes, line_);
    }

    bool hasOutputTable() const override { return false; }

    int16_t openHardLive(int16_t* width, int16_t* height) override
    {
        const std::array<int16_t, 2> half{50, 50};
        SNAPSETSCALE(half.data());
        // Half the frame, 320 by 240 in NTSC, to match the 50 percent scale.
        tell(width, width_ / 2);
        tell(height, height_ / 2);
        const std::array<int16_t, 4> keying{14, 0, 15, 0};
        if (SNAPKEYING(keying.data()) == 0)
            return 1;
        SNAPOVERLAY(0x44);
        return 0;
    }

    void closeHardLive() override
    {
        const std::array<int16_t, 2> full{100, 100};
        SNAPSETSCALE(full.data());
        SNAPOVERLAY(0);
    }

    void moveHardLive(int x, int y) override
    {
        // The origin is stored as well as sent: snap() and start() set the window from it again,
        // and the line transfers add it to their positions. A move to (10, 20) gives (12, 22).
        window_ = {clampToShort(x + 2), clampToShort(y + 2)};
        SNAPSETWINDOW(window_.data());
    }

    void paintHardLive(HDC dc, int x, int y, int width, int height) override
    {
        fillWithKey(dc, palette_.get(), kKeyIndex, x, y, width, height);
    }

private:
    // Asked afresh for each line, so a transfer follows the mode SNAP is in at that moment.
    // Anything but 15 bits counts as 3 bytes.
    static int pixelBytes()
    {
        int16_t mode = 0;
        return SNAPPIXELMODE(&mode) == SNAP_15BIT ? 2 : 3;
    }

    // Answers the standard from before the call, with anything but NTSC as 1. Values other than 0
    // and 1 change nothing, and a change keeps the current input.
    int16_t standard(int16_t value, bool query)
    {
        int16_t input = 0;
        int16_t standard = 0;
        SNAPGETVIDEO(&input, &standard);
        if (!query && (value == 0 || value == 1)) {
            width_ = value == 0 ? 640 : 768;
            height_ = value == 0 ? 480 : 512;
            SNAPSETVIDEO(input, value == 0 ? kNtsc : kPal);
        }
        return standard == kNtsc ? int16_t{0} : int16_t{1};
    }

    static int16_t camera(int16_t value, bool query)
    {
        int16_t input = 0;
        int16_t standard = 0;
        SNAPGETVIDEO(&input, &standard);
        if (!query) {
            // Checked before the table is indexed; a refused value leaves the input as it was.
            if (value < 0 || value > 2)
                return -1;
            SNAPSETVIDEO(static_cast<int16_t>(kInputOfCamera[value]), standard);
        }
        return cameraOfInput(input);
    }

    // SNAP takes the four picture values as one record, so the record is read first and a single
    // word replaced. The other three keep their values.
    static int16_t picture(size_t word, int16_t value, bool query)
    {
        std::array<int16_t, 4> record{};
        SNAPGETPICTURE(record.data());
        const int16_t previous = record[word];
        if (!query) {
            record[word] = value;
            SNAPSETPICTURE(record.data());
        }
        return previous;
    }

    static int16_t rgbGains(int16_t* data, bool query)
    {
        std::array<int16_t, 3> previous{};
        SNAPGETGAINS(previous.data());
        // The array is both input and output: the new gains must be sent before the previous ones
        // are copied over them.
        if (!query)
            SNAPSETGAINS(data);
        std::copy(previous.begin(), previous.end(), data);
        return 0;
    }

    int16_t width_ = 640;
    int16_t height_ = 480;
    std::array<int16_t, 2> window_{};
    std::vector<uint8_t> line_;
    OwnedPalette palette_;
};

} // namespace

Board& board()
{
    // Created on the first call and shared by all callers, so the state lasts from open() to
    // close() and beyond.
    static Snapplus snapplus;
    return snapplus;
}

} // namespace qv::grabbers
