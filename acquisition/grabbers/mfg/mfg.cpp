// The board part of Imaging Technology's MFG with its monochrome (AMVS), colour (AMCLR) or digital
// (AMDIG) acquisition module: lines gathered from the module's bit planes, 8-bit lines from a colour or
// 12-bit module under the gray-8 state, and a Xillix camera on the digital module set up from the host's
// profile.
#include "acquisition/grabbers/framework/board.h"
#include "acquisition/grabbers/framework/key_colour.h"
#include "acquisition/grabbers/mfg/xillix.h"
#include "common/mfgmm.h"
#include "common/status.h"
#include "common/winai.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qv::grabbers {
namespace {

// Drives one board whose behaviour depends on the acquisition module that open() finds in it. The
// module and the colour flag, or the camera mode on the digital module, give the pixel depth, and
// the depth chooses how getLine() and putLine() move a line. Colour lines pass through a buffer
// that open() sizes for the widest channel, one plane at a time. A plane selected for such a
// transfer stays selected in the driver, so line methods select all planes again before they
// return. A Xillix camera is started and stopped by commands of its own.
enum class Module { None, Monochrome, Colour, Digital };

// Indexed by the module's enum value less 1, so the order must follow the enum, with None first.
constexpr std::array<std::string_view, 3> kModuleNames = {"AMVS", "AMCLR", "AMDIG"};
// Indexed by the camera mode that the driver reports, 0 to 3.
constexpr std::array<int16_t, 4> kDepthOfCameraMode = {8, 10, 12, 16};
/// A self-inverse permutation of the gain codes: step k (25, 50, 75, 100 per cent) is code table[k - 1].
constexpr std::array<int16_t, 4> kGain = {2, 3, 0, 1};
constexpr int kKeyIndex = 2;
// The order is also the byte order in a colour pixel: the plane at index k holds byte k.
constexpr std::array<int16_t, 3> kPlanes = {MFGP_FIRST, MFGP_SECOND, MFGP_THIRD};

uint16_t wordAt(const uint8_t* record, size_t at)
{
    // The low byte comes first: 0x34, 0x12 is read as 0x1234.
    return static_cast<uint16_t>(record[at] | record[at + 1] << 8);
}

Module moduleIn(int slot, uint16_t code)
{
    // Slot and code must agree; a known code in another slot counts as no module, and open()
    // refuses it.
    if (slot == 2 && code == 0xCA)
        return Module::Colour;
    if (slot == 3 && code == 0xCB)
        return Module::Monochrome;
    if (slot == 4 && code == 0xCC)
        return Module::Digital;
    return Module::None;
}

class Mfg final : public Board {
public:
    Numbering numbering() const override { return Numbering::Newer; }
    std::string_view name() const override { return name_; }

    int16_t open() override
    {
        rgb_ = {};
        const uint8_t* record = MFGCONFIG();
        // The size starts as channel 0's; a later channel change or a Xillix camera replaces it.
        takeChannelSize(0);
        colour_ = wordAt(record, kMfgColour) != 0;
        displayKind_ = wordAt(record, kMfgDisplayKind);
        if (displayKind_ >= 3) {
            MFGSETDISPLAY(2);
            MFGSELECTDISPLAY(0);
        }
        // The slot is in bits 3 to 7: a register value of 0x20 gives slot 4.
        const int slot = (AIREADREGISTER(0, AI_MODULES, 16) >> 3) & 0x1F;
        module_ = moduleIn(slot, wordAt(record, kMfgModuleCode));
        if (module_ == Module::None)
            return ACQOPEN_NOINIT;
        // The index is valid because None has already left the method.
        name_ = "Imaging Technology MFG - " + std::string(kModuleNames[static_cast<size_t>(module_) - 1]);
        // depth() needs module_ and colour_, so this comes after both are set. Other depths do
        // without the buffer.
        if (depth() == 24 && !allocateRgb())
            return ACQOPEN_NOMEMORY;
        setUpModule();
        MFGCLEAR(0);
        palette_ = explicitPalette();
        return ACQOPEN_OK;
    }

    void close() override
    {
        rgb_ = {};
        MFGCLEAR(0);
        if (displayKind_ >= 3)
            MFGSELECTDISPLAY(0);
        palette_.reset();
    }

    int16_t control(int16_t code, int16_t value, void* /*data*/, bool query) override
    {
        switch (code) {
        case ACQC_COLOR:
            return colour_ ? 1 : 0;
        case ACQC_PASSTHRU:
            return displayKind_ >= 3 ? 1 : 0;
        case ACQC_CAPS:
            return static_cast<int16_t>(
                (module_ == Module::Monochrome ? ACQCAP_CHANNEL | ACQCAP_CONTRAST : 0) |
                (displayKind_ < 3 ? ACQCAP_TWOMONITOR : 0));
        case ACQC_CHANNEL:
            return channel(value, query);
        case ACQC_CONTRAST:
            return module_ == Module::Monochrome ? contrast(value, query) : int16_t{-1};
        case ACQC_EXTTRIGGER: {
            // The driver's value is the opposite of the caller's: 1 there means no external
            // trigger here. Passing -1 asks without changing anything.
            const int16_t previous = MFGTRIGGER(-1) == 1 ? 0 : 1;
            if (!query)
                MFGTRIGGER(value != 0 ? 0 : 1);
            return previous;
        }
        case ACQC_GRAY8:
            // Lines that are 8 bits deep already have nothing to reduce, so the setting is
            // refused.
            return depth() == 8 ? int16_t{-1} : gray8Setting(*this, value, query);
        case ACQC_BITS:
            return depth();
        default:
            return -1;
        }
    }

    FrameSize frameSize() const override { return {width_, height_}; }

    void clear() override { MFGCLEAR(0); }

    void snap() override
    {
        // The plain case: no Xillix camera, and the driver's trigger value is the one that
        // control() reports as external trigger off.
        if (!xillix_ && MFGTRIGGER(-1) != 0) {
            MFGSNAP(6, 0x20);
            return;
        }
        if (module_ == Module::Monochrome) {
            // With the external trigger on, the input stage of the current channel is prepared
            // before the snap.
            const uint32_t stage = MFGSTAGE(currentChannel());
            MFGSTAGEMODE(stage, 0);
            MFGSTAGETRIGGER(stage, 1);
            MFGSNAP(6, 0x20);
        } else if (module_ == Module::Digital && xillix_ && !xillix::running()) {
            // A stopped Xillix camera delivers a picture by running briefly. One that is already
            // running is left to run.
            start();
            freeze();
        }
    }

    void start() override
    {
        // The camera is told to run before the board begins to take frames from it.
        if (xillix_)
            xillix::send(xillix::Command::Run);
        MFGCONTINUOUS(6, 0x1F);
    }

    void freeze() override
    {
        if (xillix_) {
            xillix::send(xillix::Command::Stop);
            return;
        }
        MFGSTOPGRAB();
        // Waits until the grab has really stopped, so that lines read afterwards come from a still
        // picture.
        MFGWAITSTOP();
    }

    // Digital modes of 10 and 16 bits have no reading path; getLine() leaves the buffer untouched
    // for them.
    bool linesReadable() const override { return depth() == 8 || depth() == 12 || depth() == 24; }

    void getLine(int x, int y, int count, void* buffer) override
    {
        auto* pixels = static_cast<uint8_t*>(buffer);
        switch (depth()) {
        case 8:
            MFGREADLINE(0, coordinate(x), coordinate(y), coordinate(count), pixels);
            break;
        case 12:
            // The second plane alone is the 8-bit version of the pixel: 0xABC is delivered as
            // 0xAB.
            gray8() ? readPlane(MFGP_SECOND, x, y, count, pixels) : readTwelveBits(x, y, count, pixels);
            // Both ways end with a single plane selected, which would limit the next transfer to
            // that plane.
            MFGPLANES(MFGP_ALL);
            break;
        case 24:
            if (gray8()) {
                MFGREADLINE(0, coordinate(x), coordinate(y), coordinate(count), pixels);
                break;
            }
            readColour(x, y, count, pixels);
            break;
        default:
            break;
        }
    }

    void putLine(int x, int y, int count, const void* buffer) override
    {
        const auto* pixels = static_cast<const uint8_t*>(buffer);
        // Depths other than 24 are written as the caller laid them out.
        if (depth() != 24) {
            MFGWRITELINE(0, coordinate(x), coordinate(y), coordinate(count), pixels);
            return;
        }
        // Each pass picks one byte of every pixel into the front of rgb_ and writes it to its
        // plane. For plane 1 and pixel 2 that is byte 7.
        for (size_t plane = 0; plane < kPlanes.size(); ++plane) {
            for (int i = 0; i < count; ++i)
                rgb_[static_cast<size_t>(i)] = pixels[3 * i + static_cast<int>(plane)];
            MFGPLANES(kPlanes[plane]);
            MFGWRITEPLANE(0, coordinate(x), coordinate(y), coordinate(count), rgb_.data());
        }
        MFGPLANES(MFGP_ALL);
    }

    int16_t setPalette(const uint16_t* table) override
    {
        std::array<uint8_t, 256> low{};
        // Takes the first 256 words and keeps their low bytes.
        std::transform(table, table + 256, low.begin(),
                       [](uint16_t entry) { return static_cast<uint8_t>(entry); });
        if (module_ == Module::Monochrome) {
            MFGMONOTABLE(0, 256, low.data());
        } else if (module_ == Module::Colour) {
            // The same 256 entries go to three banks, 0x100 apart. A digital module gets no table,
            // and the answer is still 0.
            for (const int16_t bank : {0, 0x100, 0x200})
                MFGCOLOURTABLE(bank, 0, 256, low.data());
        }
        return 0;
    }

    int16_t openHardLive(int16_t* /*width*/, int16_t* /*height*/) override
    {
        // Display kinds below 3 have nothing to switch. The caller's width and height are left as
        // they are.
        if (displayKind_ >= 3)
            MFGSELECTDISPLAY(2);
        return 0;
    }

    void closeHardLive() override
    {
        if (displayKind_ >= 3)
            MFGSELECTDISPLAY(0);
    }

    void paintHardLive(HDC dc, int x, int y, int width, int height) override
    {
        // The palette exists from open() to close(), so painting belongs between them.
        fillWithKey(dc, palette_.get(), kKeyIndex, x, y, width, height);
    }

private:
    // Values beyond 16 bits wrap and are not cut, so callers must keep coordinates inside the
    // frame.
    static int16_t coordinate(int value) { return static_cast<int16_t>(value); }

    int16_t depth() const
    {
        if (module_ == Module::Digital) {
            // Asked afresh at each call, so a changed camera mode takes effect on the next line. A
            // mode outside 0 to 3 counts as 8 bits.
            const int16_t mode = MFGCAMERAMODE(-1);
            return mode >= 0 && mode <= 3 ? kDepthOfCameraMode[static_cast<size_t>(mode)] : int16_t{8};
        }
        return colour_ ? 24 : 8;
    }

    /// Wide enough for the widest channel, whichever is chosen later.
    bool allocateRgb()
    {
        const uint8_t* record = MFGCONFIG();
        size_t widest = 0;
        // The record holds four channel entries of 4 bytes, each with the width in its first word.
        for (size_t c = 0; c < 4; ++c)
            widest = std::max<size_t>(widest, wordAt(record, kMfgChannelSizes + 4 * c));
        return guarded(false, [this, widest] {
            // Room for three lines: a widest channel of 768 gives 2304 bytes. A failed allocation
            // makes the method answer false, and open() reports it.
            rgb_.assign(widest * 3, 0);
            return true;
        });
    }

    void setUpModule()
    {
        switch (module_) {
        case Module::Monochrome:
            MFGACQUIREMODE(2);
            MFGPLANES(2);
            break;
        case Module::Colour:
            MFGACQUIREMODE(0x40);
            MFGINPUTMODE(8);
            break;
        case Module::Digital:
            // A positive side means a square camera picture, which replaces the size of channel 0.
            if (const int side = xillix::setUp(xillix_); side > 0) {
                width_ = static_cast<int16_t>(side);
                height_ = static_cast<int16_t>(side);
            }
            MFGACQUIREMODE(depth() == 12 ? 0x100 : 2);
            MFGPLANES(depth() == 12 ? 0x100 : 2);
            MFGINPUTMODE(0x0D);
            break;
        case Module::None:
            break;
        }
    }

    void takeChannelSize(int channel)
    {
        const uint8_t* record = MFGCONFIG();
        // Channel 2 has its width at offset 8 of the size table and its height at offset 10.
        width_ = static_cast<int16_t>(wordAt(record, kMfgChannelSizes + 4 * static_cast<size_t>(channel)));
        height_ =
            static_cast<int16_t>(wordAt(record, kMfgChannelSizes + 4 * static_cast<size_t>(channel) + 2));
    }

    int16_t currentChannel() const
    {
        // A digital module would be asked as monochrome, but channel() refuses it first and the
        // other callers run on the monochrome module.
        return module_ == Module::Colour ? MFGCOLOURCHANNEL(-1) : MFGMONOCHANNEL(-1);
    }

    int16_t channel(int16_t value, bool query)
    {
        if (module_ == Module::Digital)
            return -1;
        const int16_t previous = currentChannel();
        if (!query) {
            module_ == Module::Colour ? MFGCOLOURCHANNEL(value) : MFGMONOCHANNEL(value);
            // The size table has four entries, so another value leaves the size alone. rgb_ needs
            // no change, being wide enough for all four.
            if (value >= 0 && value <= 3)
                takeChannelSize(value);
        }
        return previous;
    }

    int16_t contrast(int16_t value, bool query)
    {
        // The gain belongs to the input stage of the current channel, so each channel keeps its
        // own contrast.
        const uint32_t stage = MFGSTAGE(currentChannel());
        const int16_t code = MFGGAIN(stage, -1);
        // The mask keeps the index inside the table. Code 2 finds 0 and gives 25 per cent; code 0
        // finds 2 and gives 75.
        const auto previous = static_cast<int16_t>((kGain[static_cast<size_t>(code & 3)] + 1) * 25);
        if (!query) {
            // Rounds down to a quarter: 60 gives step 2, which is code 3 and reads back as 50.
            // Values below 25 are raised to step 1.
            const int step = std::clamp(value * 4 / 100, 1, 4);
            MFGGAIN(stage, kGain[static_cast<size_t>(step - 1)]);
        }
        return previous;
    }

    void readPlane(int16_t plane, int x, int y, int count, uint8_t* into)
    {
        // The plane stays selected afterwards; callers select all planes again when they are done.
        MFGPLANES(plane);
        MFGREADLINE(0, coordinate(x), coordinate(y), coordinate(count), into);
    }

    /// The second plane holds a pixel's high 8 bits, the third its low 4.
    void readTwelveBits(int x, int y, int count, uint8_t* pixels)
    {
        // The first half takes the high parts and the second half the low ones.
        std::vector<uint8_t> parts(2 * static_cast<size_t>(count));
        readPlane(MFGP_SECOND, x, y, count, parts.data());
        readPlane(MFGP_THIRD, x, y, count, parts.data() + count);
        for (int i = 0; i < count; ++i) {
            const uint8_t high = parts[static_cast<size_t>(i)];
            const uint8_t low = parts[static_cast<size_t>(count) + static_cast<size_t>(i)];
            // Joins them with the low byte first. For 0xABC, high is 0xAB and low 0x0C, so the
            // bytes are 0xBC and 0x0A. The caller's buffer needs two bytes a pixel.
            pixels[2 * i] = static_cast<uint8_t>(((high << 4) & 0xFF) | low);
            pixels[2 * i + 1] = static_cast<uint8_t>(high >> 4);
        }
    }

    void readColour(int x, int y, int count, uint8_t* pixels)
    {
        // Each plane has a third of the buffer to itself, as long as the widest channel. `count`
        // must not exceed that, or one plane would run into the next.
        const size_t third = rgb_.size() / 3;
        for (size_t plane = 0; plane < kPlanes.size(); ++plane)
            readPlane(kPlanes[plane], x, y, count, rgb_.data() + plane * third);
        MFGPLANES(MFGP_ALL);
        // Weaves the three plane lines into pixels of three bytes.
        for (int i = 0; i < count; ++i)
            for (size_t plane = 0; plane < 3; ++plane)
                pixels[3 * i + static_cast<int>(plane)] = rgb_[plane * third + static_cast<size_t>(i)];
    }

    Module module_ = Module::None;
    std::string name_ = "Imaging Technology MFG - ";
    int16_t width_ = 0;
    int16_t height_ = 0;
    bool colour_ = false;
    // From 3 upwards the board's display can be switched for live video; lower kinds are reported
    // as working with two monitors.
    int displayKind_ = 0;
    bool xillix_ = false; ///< kept between opens: the default of the next profile read
    // Empty unless a 24-bit board is open. A colour read uses all of it, while a colour write uses
    // the front for one plane at a time.
    std::vector<uint8_t> rgb_;
    OwnedPalette palette_;
};

} // namespace

Board& board()
{
    // One object serves all opens, which is how xillix_ can carry over from one to the next.
    static Mfg mfg;
    return mfg;
}

} // namespace qv::grabbers
