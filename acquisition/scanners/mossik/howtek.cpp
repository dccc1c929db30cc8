// Mossik's device layer: the Howtek Personal Color Scanner through Howtek's card, a 16-bit data and status
// port and a control port, with every interrupt but the timer's masked while the driver talks to it.
//
// A scan: the card's echo test and the scanner's ready check; "I", answered by a text line; the area,
// gamma, thresholds, mode and resolution commands, "E2", "T2", "Z1" and "M", answered by a text line;
// "S1", answered by a record of the pixels and lines; then the lines, a colour scan's three passes each
// after a record of its own. "I" stops a scan, answered by a 62-byte record.
#include "acquisition/scanners/framework/engine.h"
#include "platform/machine/bios.h"
#include "platform/machine/ports.h"

#include <array>
#include <string>
#include <vector>

namespace qv::scanners {
namespace {

constexpr std::array<ScanCapsEntry, 10> kEntries{{
    {0, 5, 850, 1400, 100, 100, 0x81},
    {1, 5, 1062, 1750, 125, 125, 0x81},
    {2, 5, 1275, 2100, 150, 150, 0x81},
    {3, 5, 1486, 2450, 175, 175, 0x81},
    {4, 5, 1700, 2800, 200, 200, 0x81},
    {5, 5, 1912, 3150, 225, 225, 0x81},
    {6, 5, 2125, 3500, 250, 250, 0x81},
    {7, 5, 2337, 3850, 275, 275, 0x81},
    {8, 5, 2550, 4200, 300, 300, 0x81},
    {SCAN_VARIABLEDPI, 5, 2550, 4200, 10, 300, 0x81},
}};
constexpr std::pair<int, int16_t> kMaxima[] = {
    {0, 1},  {1, 1},    {2, 1},    {3, 1},    {4, 11}, {5, 5},    {6, 1},     {7, 1},  {8, 255},
    {10, 1}, {13, 255}, {14, 255}, {15, 255}, {16, 3}, {17, 1},   {18, 1},    {19, 1}, {20, 1},
    {21, 1}, {22, 1},   {23, 1},   {24, 1},   {26, 4}, {31, 255}, {35, 0x81}, {36, 1}};
constexpr size_t kLineBuffer = 2582;
constexpr size_t kReplyBuffer = 128;
constexpr size_t kRecord = 4;
constexpr size_t kStopRecord = 62;
constexpr int kRecordTries = 4;

constexpr uint16_t kWaiting = 0x0100, kWarming = 0x0800, kBusy = 0x1000, kAccepting = 0x8000;
constexpr uint8_t kEchoIdle = 0xED, kEcho = 0xEF, kOutput = 0xEB, kStrobe = 0xCB, kStatusRequest = 0xFA,
                  kInput = 0xFB;
constexpr uint16_t kInterruptMask = 0x21;
constexpr int16_t kLowestPort = 0x100, kHighestPort = 0x3F8;
constexpr uint32_t kTicksPerSecond = 18;

DeviceDescription describe()
{
    DeviceDescription device = describeDevice("Howtek Personal Color Scanner", 0x0012, 8, kEntries, kMaxima);
    for (int id = 0; id < kScanCheckedAttributes; ++id)
        device.checked[static_cast<size_t>(id)] =
            id <= SCANATTR_BWLEVEL || id == SCANATTR_PORT || (id >= SCANATTR_REDLEVEL && id <= 24) ||
            id == SCANATTR_DROPOUT || id == SCANATTR_VARDPI || id == SCANATTR_DEPTH;
    device.planeCodes = {1, 2, 3};
    device.lineBuffer = kLineBuffer;
    return device;
}

/// Every interrupt but the timer's masked at the interrupt controller, and the mask put back however the
/// exchange ends.
class TimerOnly {
public:
    TimerOnly() : kept_(machine::inp(kInterruptMask)) { machine::outp(kInterruptMask, 0xFE); }
    ~TimerOnly() { machine::outp(kInterruptMask, kept_); }
    TimerOnly(const TimerOnly&) = delete;
    TimerOnly& operator=(const TimerOnly&) = delete;

private:
    uint8_t kept_;
};

class Howtek final : public DeviceLayer {
public:
    const DeviceDescription& description() const override { return description_; }

    void initialise(Engine& /*engine*/) override {}

    void defaults(Engine& engine) override
    {
        Attributes& a = engine.clearAttributes();
        a[SCANATTR_DPIENTRY] = 8;
        a[SCANATTR_SCANTYPE] = 1;
        a[SCANATTR_BWLEVEL] = a[SCANATTR_REDLEVEL] = a[SCANATTR_GREENLEVEL] = a[SCANATTR_BLUELEVEL] = 128;
        a[SCANATTR_PORT] = 0x200;
        a[SCANATTR_GAMMA] = 1;
        a[SCANATTR_DROPOUT] = 1;
        a[SCANATTR_DEPTH] = 1;
        engine.loadExtent();
    }

    void check(Engine& engine, int id) override
    {
        const int16_t entry = engine.attribute(SCANATTR_DPIENTRY);
        const int16_t variable = engine.attribute(SCANATTR_VARDPI);
        if (checkBedAttribute(engine, id,
                              entry == SCAN_VARIABLEDPI ? variable >= 10 && variable <= 300
                                                        : entry >= 0 && entry <= 8))
            return;
        int16_t& value = engine.attribute(id);
        switch (id) {
        case SCANATTR_SCANTYPE:
            return require(oneBitOf(value, 5), SCANERR_SCANTYPE);
        case SCANATTR_BWLEVEL:
        case SCANATTR_REDLEVEL:
        case SCANATTR_GREENLEVEL:
        case SCANATTR_BLUELEVEL:
            for (const int level : {SCANATTR_REDLEVEL, SCANATTR_GREENLEVEL, SCANATTR_BLUELEVEL})
                require(engine.attribute(level) >= 0, SCANERR_RANGE);
            return require(engine.attribute(SCANATTR_BWLEVEL) >= 0 &&
                               engine.attribute(SCANATTR_BWLEVEL) < 255,
                           SCANERR_RANGE);
        case SCANATTR_DEPTH:
            return require(oneBitOf(value, 0x81), SCANERR_BITS);
        default:
            if (id >= SCANATTR_GAMMA && id <= 24)
                require(engine.attribute(SCANATTR_GAMMA) > 0, SCANERR_DEPTHMISMATCH);
            return;
        }
    }

    void start(Engine& engine) override
    {
        stopped_ = true;
        for (const int id : {SCANATTR_SCANTYPE, SCANATTR_DPIENTRY, SCANATTR_DEPTH, SCANATTR_UNITS,
                             SCANATTR_TOP, SCANATTR_NEGATIVE, SCANATTR_BWLEVEL, SCANATTR_GAMMA})
            check(engine, id);
        const Attributes& a = engine.attributes();
        // The light picks the mode's digit: only red, green and blue have one.
        require(a[SCANATTR_DROPOUT] >= 0 && a[SCANATTR_DROPOUT] <= 2, SCANERR_RANGE);
        const int lines = a[SCANATTR_BOTTOM] - a[SCANATTR_TOP] + 1;
        width_ = a[SCANATTR_RIGHT] - a[SCANATTR_LEFT] + 1;
        engine.setWindow(width_, lines);
        require(engine.previewExtent().second >= 0, SCANERR_VERTICAL);
        require(engine.previewExtent().first >= 0, SCANERR_HORIZONTAL);
        colour_ = a[SCANATTR_SCANTYPE] == 4;
        bits_ = a[SCANATTR_DEPTH] == 1;
        complement_ = bits_ ? a[SCANATTR_NEGATIVE] == 0 : a[SCANATTR_NEGATIVE] == 1;
        engine.chooseMode();
        engine.buildLevels();
        // Only a base where the card can sit is touched: others would reach the machine's own chips.
        require(a[SCANATTR_PORT] >= kLowestPort && a[SCANATTR_PORT] <= kHighestPort, SCANERR_RANGE);
        base_ = static_cast<uint16_t>(a[SCANATTR_PORT]);
        const std::vector<std::string> commands = setUp(engine);
        stopped_ = false;
        const int16_t result = guarded([&] { converse(commands); });
        if (result != SCAN_OK)
            fail(SCANERR_IO);
        const size_t lineBytes = bits_ ? static_cast<size_t>(pixels_ + 7) / 8 : static_cast<size_t>(pixels_);
        engine.setRawLine({lineBytes, lineBytes});
        lineBytes_ = lineBytes;
        engine.attribute(SCANATTR_LINEBUFFER) = static_cast<int16_t>(kLineBuffer);
    }

    void readRaw(Engine& engine) override
    {
        engine.abortCheck();
        const TimerOnly masked;
        if (!countDown())
            fail(SCANERR_EXTENT);
        std::span<uint8_t> line = engine.lineBuffer().first(lineBytes_);
        for (uint8_t& byte : line) {
            byte = static_cast<uint8_t>(waitFor(kWaiting, kWaiting, 10, SCANERR_TIMEOUT));
            if (complement_)
                byte = static_cast<uint8_t>(~byte);
        }
        // A 1-bit line is the window's bytes, clear past its last pixel.
        if (bits_ && width_ % 8 != 0)
            line[static_cast<size_t>(width_ / 8)] &= static_cast<uint8_t>(0xFF << (8 - width_ % 8));
    }

    void stop(Engine& /*engine*/) override
    {
        if (stopped_)
            return;
        stopped_ = true;
        guarded([&] {
            const TimerOnly masked;
            readyCheck();
            send("I");
            receive(kStopRecord);
        });
    }

    void shutdown(Engine& /*engine*/) override {}

private:
    std::vector<std::string> setUp(const Engine& engine) const
    {
        const Attributes& a = engine.attributes();
        const int dpi = engine.extent().horizontalDpi, vertical = engine.extent().verticalDpi;
        const auto down = [](int pixels, int resolution) {
            return static_cast<int>(int64_t{pixels} * 300 / resolution);
        };
        const auto up = [](int pixels, int resolution) {
            return static_cast<int>((int64_t{pixels} * 300 + resolution - 1) / resolution);
        };
        const int x = down(a[SCANATTR_LEFT], dpi), y = down(a[SCANATTR_TOP], vertical);
        const int w = up(a[SCANATTR_RIGHT] + 1, dpi) - x, h = up(a[SCANATTR_BOTTOM] + 1, vertical) - y;
        const auto number = [](int value) { return std::to_string(value); };
        const int light = a[SCANATTR_DROPOUT];
        const int mode = colour_ ? (bits_ ? 9 : 8) : (bits_ ? 2 : 5) + light;
        const int entry = a[SCANATTR_DPIENTRY];
        const std::string resolution = entry == SCAN_VARIABLEDPI ? "D0;" + number(a[SCANATTR_VARDPI]) + "," +
                                                                       number(a[SCANATTR_VARDPI]) + ";"
                                                                 : "D" + number(9 - entry);
        return {"A0;" + number(x) + "," + number(w) + "," + number(y) + "," + number(h) + ";",
                "G" + number(a[SCANATTR_GAMMA]),
                "B0;" + number(a[SCANATTR_REDLEVEL]) + "/" + number(a[SCANATTR_GREENLEVEL]) + "/" +
                    number(a[SCANATTR_BLUELEVEL]) + "/" + number(a[SCANATTR_BWLEVEL]) + ";",
                "C" + number(mode),
                resolution,
                "E2",
                "T2",
                "Z1",
                "M"};
    }

    // The card.

    uint16_t status() const { return machine::inpw(base_); }
    void control(uint8_t value) const { machine::outp(static_cast<uint16_t>(base_ + 1), value); }

    /// Polls the status word until the bits under the mask read `wanted`, for at most that many seconds
    /// of the BIOS clock; the word, or the code when the time runs out.
    uint16_t waitFor(uint16_t mask, uint16_t wanted, uint32_t seconds, int16_t code) const
    {
        const uint32_t deadline = machine::biosTime().ticks + seconds * kTicksPerSecond;
        for (;;) {
            const uint16_t word = status();
            if ((word & mask) == wanted)
                return word;
            if (machine::biosTime().ticks >= deadline)
                fail(code);
        }
    }

    void echoTest() const
    {
        control(kEchoIdle);
        for (const uint8_t byte : {0x55, 0xAA, 0x01, 0xFF}) {
            machine::outp(base_, byte);
            control(kEchoIdle);
            control(kEcho);
            control(kEchoIdle);
            if (static_cast<uint8_t>(status()) != byte) {
                control(kOutput);
                fail(SCANERR_IO);
            }
        }
        control(kOutput);
    }

    /// The scanner's status, asked for again while it warms up, for at most 10 seconds in all.
    void readyCheck() const
    {
        const uint32_t deadline = machine::biosTime().ticks + 10 * kTicksPerSecond;
        for (;;) {
            control(kStatusRequest);
            const uint16_t word = waitFor(kWaiting, 0, 10, SCANERR_IO);
            if (!(word & kWarming))
                break;
            if (machine::biosTime().ticks >= deadline)
                fail(SCANERR_TIMEOUT);
        }
        control(kInput);
    }

    void send(const std::string& command) const
    {
        waitFor(kBusy, 0, 10, SCANERR_IO);
        waitFor(kAccepting, kAccepting, 10, SCANERR_IO);
        control(kOutput);
        waitFor(kWaiting, 0, 10, SCANERR_IO);
        for (const char byte : command + "\r\n") {
            waitFor(kAccepting, kAccepting, 10, SCANERR_IO);
            machine::outp(base_, static_cast<uint8_t>(byte));
            control(kStrobe);
            control(kOutput);
        }
        waitFor(kAccepting, kAccepting, 30, SCANERR_IO);
    }

    /// `count` bytes within 30 seconds.
    std::vector<uint8_t> receive(size_t count) const
    {
        control(kInput);
        const uint32_t deadline = machine::biosTime().ticks + 30 * kTicksPerSecond;
        std::vector<uint8_t> bytes;
        while (bytes.size() < count) {
            const uint16_t word = status();
            if (word & kWaiting)
                bytes.push_back(static_cast<uint8_t>(word));
            else if (machine::biosTime().ticks >= deadline)
                fail(SCANERR_IO);
        }
        return bytes;
    }

    /// A text line up to its LF; one longer than the reply buffer fails.
    void receiveText() const
    {
        control(kInput);
        for (size_t stored = 0;; ++stored) {
            require(stored < kReplyBuffer, SCANERR_IO);
            if (static_cast<uint8_t>(waitFor(kWaiting, kWaiting, 10, SCANERR_IO)) == '\n')
                return;
        }
    }

    /// The record of a pass: the pixels of its lines, which must hold the window and fit the buffer.
    void receiveRecord()
    {
        for (int attempt = 1;; ++attempt) {
            const int16_t result = guarded([&] {
                const std::vector<uint8_t> record = receive(kRecord);
                pixels_ = record[0] | record[1] << 8;
                lines_ = record[2] | record[3] << 8;
            });
            if (result == SCAN_OK)
                break;
            if (attempt == kRecordTries)
                fail(result);
        }
        const size_t bytes = bits_ ? static_cast<size_t>(pixels_ + 7) / 8 : static_cast<size_t>(pixels_);
        require(pixels_ >= width_ && bytes <= kLineBuffer, SCANERR_IO);
    }

    void converse(const std::vector<std::string>& commands)
    {
        const TimerOnly masked;
        echoTest();
        readyCheck();
        send("I");
        receiveText();
        for (const std::string& command : commands)
            send(command);
        receiveText();
        send("S1");
        receiveRecord();
        counters_ = {lines_ + 1, colour_ ? lines_ : 0, colour_ ? lines_ : 0};
        pass_ = 0;
    }

    /// Counts a line down in its pass; false when the scan has delivered all its lines.
    bool countDown()
    {
        if (--counters_[static_cast<size_t>(pass_)] > 0)
            return true;
        if (!colour_ || pass_ == 2)
            return false;
        ++pass_;
        const int pixels = pixels_;
        const int16_t result = guarded([&] { receiveRecord(); });
        require(result == SCAN_OK && pixels_ == pixels, SCANERR_IO);
        return true;
    }

    DeviceDescription description_ = describe();
    uint16_t base_ = 0x200;
    bool stopped_ = true;
    bool colour_ = false, bits_ = true, complement_ = false;
    int width_ = 0;
    int pixels_ = 0, lines_ = 0;
    size_t lineBytes_ = 0;
    std::array<int, 3> counters_{};
    int pass_ = 0;
};

} // namespace

DeviceLayer& deviceLayer()
{
    static Howtek layer;
    return layer;
}

} // namespace qv::scanners
