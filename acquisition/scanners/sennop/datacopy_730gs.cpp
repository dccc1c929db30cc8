// Sennop's device layer: the Datacopy 730GS on its interface card at ports 2E8h to 2EDh.
//
// Commands are ESC "!" texts ended by CR, complemented on the data port, as are the replies; image bytes
// come as they are, in blocks of whole lines after an 18-byte header. The card's timer counter 0 holds the
// line length. Waits count BIOS ticks.
#include "acquisition/scanners/framework/engine.h"
#include "platform/machine/bios.h"
#include "platform/machine/ports.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace qv::scanners {
namespace {

constexpr uint16_t kCounter0 = 0x2E8, kCounter2 = 0x2EA, kTimerControl = 0x2EB, kData = 0x2EC,
                   kControl = 0x2ED;
constexpr uint8_t kConnected = 0x01, kBusy = 0x02, kWaiting = 0x04;
constexpr size_t kLineBuffer = 4128;
constexpr size_t kHeader = 18;
constexpr int kBytePolls = 65536;
// Counted in status tests one tick wait apart, and afresh for each header byte.
constexpr int kHeaderTicks = 1200;
// Indexed by the resolution entry; the beds in `entries` and the DN command rely on the same
// order.
constexpr std::array<int, 11> kResolutions{60, 100, 120, 150, 180, 200, 240, 300, 360, 400, 450};

constexpr std::pair<int, int16_t> kMaxima[] = {{0, 1}, {1, 1},  {2, 1}, {3, 1},  {4, 12}, {5, 1},    {6, 1},
                                               {7, 1}, {8, 16}, {9, 8}, {32, 4}, {34, 1}, {35, 0xA9}};

std::array<ScanCapsEntry, 11> entries()
{
    constexpr std::array<std::array<int16_t, 2>, 11> kBeds{{{509, 696},
                                                            {848, 1160},
                                                            {1017, 1392},
                                                            {1272, 1740},
                                                            {1526, 2088},
                                                            {1696, 2320},
                                                            {2034, 2784},
                                                            {2544, 3480},
                                                            {3052, 4176},
                                                            {3392, 4640},
                                                            {3816, 5220}}};
    std::array<ScanCapsEntry, 11> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        const auto dpi = static_cast<int16_t>(kResolutions[i]);
        // The depths A9h are the bits 1, 8, 20h and 80h together, which stand for 1, 4, 6 and 8
        // bits a pixel.
        table[i] = {static_cast<int16_t>(i), 1, kBeds[i][0], kBeds[i][1], dpi, dpi, 0xA9};
    }
    return table;
}

uint8_t status()
{
    return machine::inp(kControl);
}

/// Waits until the tick count has passed the present one by n.
void tickWait(uint32_t ticks)
{
    // The present tick is already partly gone, so one more is added; a wait of 1 lasts at least
    // one whole tick.
    const uint32_t target = machine::biosTime().ticks + ticks + 1;
    while (machine::biosTime().ticks < target)
        machine::idle(1024);
}

/// While the scanner is busy, up to that many seconds.
bool waitForScanner(int seconds)
{
    // At 18.206 ticks a second, 10 seconds give 182. With 0 seconds a busy scanner gets one tick
    // wait and then counts as failed, even if it has become free meanwhile.
    auto ticks = static_cast<int32_t>(int64_t{seconds} * 18206 / 1000);
    while (status() & kBusy) {
        tickWait(1);
        if (--ticks < 0)
            return false;
    }
    return true;
}

bool pollByte(int polls)
{
    for (int i = 0; i < polls; ++i)
        if (status() & kWaiting)
            return true;
    return false;
}

// Runs a scan in two phases. `start` checks the attributes, works out the line layout, sends the
// settings and starts the transfer; `readRaw` then hands out one line at a time from `block_`,
// which `readBlock` refills. The layout fields set in `start` hold until the next scan, while
// `lines_` counts down as lines are read.
class Datacopy730gs final : public DeviceLayer {
public:
    Datacopy730gs() : entries_(entries())
    {
        description_ = describeDevice("Datacopy 730GS", 0x0002, 7, entries_, kMaxima);
        DeviceDescription& d = description_;
        d.family = Family::B;
        d.fullCopyWords = 158;
        for (const int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32, 34, 35})
            d.checked[static_cast<size_t>(id)] = true;
        d.lineBuffer = kLineBuffer;
    }

    const DeviceDescription& description() const override { return description_; }
    void initialise(Engine& /*engine*/) override {}

    void defaults(Engine& engine) override
    {
        Attributes& a = engine.clearAttributes({27, 28, 29});
        a[SCANATTR_DPIENTRY] = 7;
        a[SCANATTR_SCANTYPE] = 1;
        a[SCANATTR_BWLEVEL] = 7;
        a[SCANATTR_DEPTH] = 1;
        engine.loadExtent();
    }

    void check(Engine& engine, int id) override
    {
        int16_t& value = engine.attribute(id);
        switch (id) {
        case SCANATTR_DPIENTRY:
        case SCANATTR_VARDPI:
            return resolution(engine);
        case SCANATTR_TOP:
        case SCANATTR_BOTTOM:
        case SCANATTR_LEFT:
        case SCANATTR_RIGHT:
            resolution(engine);
            return window(engine, id);
        case SCANATTR_SCANTYPE:
            return require(value == 1, SCANERR_SCANTYPE);
        case SCANATTR_UNITS:
            // A unit scales the window at once, and the window is in pixels from then on.
            return engine.scaleUnits();
        case SCANATTR_NEGATIVE:
        case SCANATTR_EFFECT2:
            return require(value == 0 || value == 1, SCANERR_RANGE);
        case SCANATTR_BWLEVEL:
            return require(value >= 0 && value <= 15, SCANERR_RANGE);
        case SCANATTR_HALFTONE:
            return require(value >= 0 && value <= 7, SCANERR_RANGE);
        case SCANATTR_CONTRAST:
            return require(value >= 0 && value <= 3, SCANERR_RANGE);
        case SCANATTR_DEPTH:
            return require(oneBitOf(value, entries_.front().depths), SCANERR_BITS);
        default:
            return;
        }
    }

    // Asks the scanner once for its identity and adapts the depths on offer. The mark is set last,
    // so a failed attempt is repeated at the next call.
    void prepareCapabilities(Engine& /*engine*/) override
    {
        if (identified_)
            return;
        resetCard();
        send("VR");
        std::array<uint8_t, 9> reply{};
        readReply(reply);
        require(std::memcmp(reply.data(), "H20", 3) == 0, SCANERR_IO);
        if (reply[3] == '1') {
            // This scanner has no 8-bit mode.
            description_.maxima[SCANATTR_DEPTH] &= ~0x80;
            for (ScanCapsEntry& entry : entries_)
                entry.depths &= ~0x80;
        }
        identified_ = true;
    }

    // The order matters: the layout needs the depth and the window, the raw line needs the layout,
    // and the card is addressed only once the settings have passed their checks.
    void start(Engine& engine) override
    {
        for (const int id :
             {SCANATTR_SCANTYPE, SCANATTR_DPIENTRY, SCANATTR_TOP, SCANATTR_BOTTOM, SCANATTR_LEFT,
              SCANATTR_RIGHT, SCANATTR_UNITS, SCANATTR_NEGATIVE, SCANATTR_BWLEVEL, SCANATTR_HALFTONE,
              SCANATTR_CONTRAST, SCANATTR_EFFECT2, SCANATTR_DEPTH})
            check(engine, id);
        const Attributes& a = engine.attributes();
        lines_ = a[SCANATTR_BOTTOM] - a[SCANATTR_TOP] + 1;
        pixels_ = a[SCANATTR_RIGHT] - a[SCANATTR_LEFT] + 1;
        engine.setWindow(pixels_, lines_);
        if (engine.previewExtent().second < 0)
            fail(SCANERR_VERTICAL);
        if (engine.previewExtent().first < 0)
            fail(SCANERR_HORIZONTAL);
        depth_ = a[SCANATTR_DEPTH];
        engine.chooseMode();
        // The highest level for the depth bit: 1 gives 1, 8 gives 15, 20h gives 63 and 80h gives
        // 255.
        engine.setLevelMaximum(2 * depth_ - 1);
        lineLayout(a);
        engine.buildLevels();
        engine.attribute(27) = static_cast<int16_t>(kLineBuffer);
        engine.setRawLine({bytesPerLine_, bytesPerLine_});
        checkScanner();
        setUp(a);
        startTransfer(a);
        firstBlock_ = true;
        // With no lines in the block, the first `readRaw` has to fetch one, whatever `current_`
        // still holds.
        linesInBlock_ = 0;
    }

    void readRaw(Engine& engine) override
    {
        engine.abortCheck();
        if (lines_ <= 0)
            fail(SCANERR_EXTENT);
        // Taken off before the block is read, which is why `readBlock` adds one to get the lines
        // still due.
        --lines_;
        if (++current_ >= linesInBlock_) {
            readBlock(engine);
            // Happens only when a line is longer than the block limit of 4128 bytes.
            if (linesInBlock_ == 0)
                fail(SCANERR_EXTENT);
            current_ = 0;
        }
        lineOut(engine,
                std::span(block_).subspan(static_cast<size_t>(current_) * bytesPerLine_, bytesPerLine_));
    }

    void stop(Engine& /*engine*/) override
    {
        firstBlock_ = false;
        guarded([] { resetCard(); });
    }

    void shutdown(Engine& /*engine*/) override {}

private:
    static void resolution(Engine& engine)
    {
        const int16_t entry = engine.attribute(SCANATTR_DPIENTRY);
        checkResolution(engine, entry >= 0 && entry <= 10);
    }

    static void window(const Engine& engine, int id)
    {
        const bool vertical = id <= SCANATTR_BOTTOM;
        const int first = vertical ? SCANATTR_TOP : SCANATTR_LEFT;
        const int extent = vertical ? engine.extent().height : engine.extent().width;
        const int16_t code = vertical ? SCANERR_VERTICAL : SCANERR_HORIZONTAL;
        const int16_t low = engine.attributes()[static_cast<size_t>(first)];
        const int16_t high = engine.attributes()[static_cast<size_t>(first) + 1];
        require(low >= 0 && low < extent && high >= 0 && high < extent && low < high, code);
    }

    /// The bytes of a line and the window's first byte (1 and 4 bits) or pixel, as the scanner counts them.
    void lineLayout(const Attributes& a)
    {
        const int left = a[SCANATTR_LEFT], right = a[SCANATTR_RIGHT];
        if (depth_ >= 0x20) {
            bytesPerLine_ = static_cast<size_t>(right - left) + 1;
            firstByte_ = left;
            return;
        }
        // At 1 bit a byte holds 8 pixels, at 4 bits 2. Both edges are rounded down to a byte
        // boundary, and the byte of the right edge is counted in. Pixels 20 to 30 at 1 bit give
        // (24 + 8 - 16) >> 3 = 2 bytes from byte 2.
        const int shift = depth_ == 1 ? 3 : 1;
        const int mask = ~((1 << shift) - 1);
        bytesPerLine_ = static_cast<size_t>(((right & mask) + (1 << shift) - (left & mask)) >> shift);
        firstByte_ = (left & mask) >> shift;
        // The bits of the first byte that lie left of the window: 4 for a left edge of 20.
        // `lineOut` shifts them away.
        alignment_ = depth_ == 1 ? left % 8 : 0;
    }

    static void resetCard()
    {
        machine::outp(kControl, 0x0C);
        tickWait(1);
        machine::outp(kControl, 0x08);
        tickWait(1);
        machine::outp(kControl, 0x08);
        machine::outp(kTimerControl, 0xB0);
        // Four patterns written to counter 2 must come back complemented, 55h as AAh; otherwise
        // the reset fails with SCANERR_IO.
        for (const uint8_t value : {0x00, 0x55, 0xAA, 0xFF}) {
            machine::outp(kCounter2, value);
            machine::inp(kData);
            require(static_cast<uint8_t>(~machine::inp(kCounter2)) == value, SCANERR_IO);
        }
    }

    // Frames a command and sends it byte by byte, complemented: ESC, 1Bh, goes out as E4h. A busy
    // scanner is given 10 seconds before the command and 1 second before each byte.
    static void send(const std::string& text)
    {
        machine::outp(kControl, 0x08);
        if (!waitForScanner(10))
            fail(SCANERR_TIMEOUT);
        for (const char c : "\x1B!" + text + "\r") {
            if (!waitForScanner(1))
                fail(SCANERR_TIMEOUT);
            machine::outp(kData, static_cast<uint8_t>(~static_cast<uint8_t>(c)));
        }
    }

    // Fills the whole span, so its size must not exceed the length of the reply; too few bytes end
    // in SCANERR_IO.
    static void readReply(std::span<uint8_t> reply)
    {
        machine::outp(kControl, 0x00);
        for (uint8_t& byte : reply) {
            if (!pollByte(kBytePolls))
                fail(SCANERR_IO);
            byte = static_cast<uint8_t>(~machine::inp(kData));
        }
    }

    static void checkScanner()
    {
        require((status() & kConnected) != 0, SCANERR_NODEVICE);
        if (!(status() & kBusy))
            return;
        // A busy scanner gets one short wait, then a card reset and 30 seconds to become free.
        tickWait(1);
        if (!(status() & kBusy))
            return;
        resetCard();
        if (!waitForScanner(30))
            fail(SCANERR_NODEVICE);
    }

    void setUp(const Attributes& a)
    {
        if (!waitForScanner(0))
            fail(SCANERR_TIMEOUT);
        send("TOR");
        send("DN" + std::to_string(kResolutions[static_cast<size_t>(a[SCANATTR_DPIENTRY])]));
        send(std::string("IV") + (a[SCANATTR_NEGATIVE] == 0 ? "R" : "S"));
        send("WH1");
        send(std::string("RF") + (a[SCANATTR_EFFECT2] == 0 ? "R" : "S"));
        // Deeper modes end here; halftone, level and contrast are sent for 1 bit alone.
        if (depth_ != 1)
            return send(depth_ == 0x80 ? "MV8" : depth_ == 0x20 ? "MV6" : "MV");
        if (a[SCANATTR_HALFTONE] != 0) {
            send(std::string("DM") + static_cast<char>('A' + a[SCANATTR_HALFTONE] - 1));
            send("HF");
        } else {
            // The level is reversed: the default 7 gives the digit 8, and 0 gives F. The index
            // stays within the digits because `check` limits the level to 0 to 15.
            send(std::string("LV") + "0123456789ABCDEF"[15 - a[SCANATTR_BWLEVEL]]);
            send("BN");
        }
        send("GM" + std::to_string(a[SCANATTR_CONTRAST]));
    }

    void startTransfer(const Attributes& a)
    {
        if (!waitForScanner(30))
            fail(SCANERR_IO);
        machine::outp(kControl, 0x08);
        send("RD(" + decimal(firstByte_, 4) + "+" + decimal(static_cast<int>(bytesPerLine_), 4) + "," +
             decimal(a[SCANATTR_TOP], 4) + "+" + decimal(lines_, 4) + ")");
        tickWait(4);
        // The counter takes the length less one, low byte first: 3816 bytes give 3815, 0EE7h, so
        // E7h and then 0Eh.
        const auto last = static_cast<uint16_t>(bytesPerLine_ - 1);
        machine::outp(kTimerControl, 0x30);
        machine::outp(kCounter0, static_cast<uint8_t>(last));
        machine::outp(kCounter0, static_cast<uint8_t>(last >> 8));
        machine::outp(kControl, 0x08);
        machine::outp(kData, 0xF2);
    }

    void skipHeader(Engine& engine)
    {
        for (size_t byte = 0; byte < kHeader; ++byte) {
            machine::outp(kControl, 0x00);
            for (int tests = 1; !(status() & kWaiting); ++tests) {
                if (tests >= kHeaderTicks)
                    fail(SCANERR_TIMEOUT);
                // Checked inside the wait, so that a scan can be broken off before its first image
                // byte has come.
                engine.abortCheck();
                tickWait(1);
            }
            machine::inp(kData);
        }
    }

    void readBlock(Engine& engine)
    {
        if (firstBlock_) {
            // Only whole lines make up a block: lines of 318 bytes give 12 to a block.
            linesPerBlock_ = static_cast<int>(kLineBuffer / bytesPerLine_);
            skipHeader(engine);
            firstBlock_ = false;
        }
        // The last block is cut to the lines still due: 30 lines at 12 to a block come as 12, 12
        // and 6. A full block there would wait for bytes beyond the window.
        linesInBlock_ = std::min(lines_ + 1, linesPerBlock_);
        machine::outp(kControl, 0x00);
        machine::outp(kControl, 0x00);
        block_.resize(static_cast<size_t>(linesInBlock_) * bytesPerLine_);
        for (uint8_t& byte : block_) {
            if (!pollByte(kBytePolls))
                fail(SCANERR_TIMEOUT);
            byte = machine::inp(kData);
        }
        machine::outp(kControl, 0x00);
    }

    /// Puts the raw line where the engine converts it: 1-bit lines start at the window's first pixel, and
    /// 6-bit values lose the two bits below them.
    void lineOut(Engine& engine, std::span<const uint8_t> raw) const
    {
        const std::span<uint8_t> out = engine.lineBuffer().first(raw.size());
        if (depth_ == 0x20) {
            // FCh becomes 3Fh, which is 63, the highest level set for this depth.
            for (size_t i = 0; i < raw.size(); ++i)
                out[i] = static_cast<uint8_t>(raw[i] >> 2);
            return;
        }
        std::ranges::copy(raw, out.begin());
        if (depth_ != 1)
            return;
        // Each byte moves up and takes its lower bits from the next: with an alignment of 4, ABh
        // CDh become BCh D0h. The last byte is filled with zeros.
        for (size_t i = 0; i < raw.size() && alignment_ != 0; ++i) {
            const int next = i + 1 < raw.size() ? raw[i + 1] : 0;
            out[i] = static_cast<uint8_t>(raw[i] << alignment_ | next >> (8 - alignment_));
        }
        // Clears the bits after the last pixel: 11 pixels keep the top three bits of byte 1, mask
        // E0h.
        if (pixels_ % 8 != 0)
            out[static_cast<size_t>(pixels_ / 8)] &= static_cast<uint8_t>(0xFF << (8 - pixels_ % 8));
    }

    DeviceDescription description_;
    std::array<ScanCapsEntry, 11> entries_;
    bool identified_ = false;
    int depth_ = 1;
    int lines_ = 0;
    int pixels_ = 0;
    size_t bytesPerLine_ = 0;
    int firstByte_ = 0;
    int alignment_ = 0;
    // True from `start` until the header has been skipped.
    bool firstBlock_ = false;
    int linesPerBlock_ = 1;
    int linesInBlock_ = 0;
    // Index within `block_` of the line handed out last.
    int current_ = 0;
    std::vector<uint8_t> block_;
};

} // namespace

DeviceLayer& deviceLayer()
{
    static Datacopy730gs layer;
    return layer;
}

} // namespace qv::scanners
