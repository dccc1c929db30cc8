// Tarvel's device layer: the Mitsubishi SC-7500 colour scanner on a GPIB card.
//
// A scan: device clear, the scanner's "A"; twelve escape commands that describe the scan, ending with "G";
// the scanner's "B"; the trigger, answered by a 256-byte "Image" record that gives the raw line's length;
// then the lines, the last one ended by END. "H" halts a scan that ends early.
#include "acquisition/scanners/framework/engine.h"
#include "acquisition/scanners/gpib/gpib.h"
#include "platform/machine/ports.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace qv::scanners {
namespace {

// SCANATTR_DPIENTRY is the index of a row here, and the first field repeats that index. Rows are
// parallel to kResolutionFields and to the setup dialog's DPI list, so a new resolution has to go
// into all three at the same place, and the upper bound of 4 in check must follow. The last field,
// 0x89, is the sum of the three depth values that check accepts: 1, 8 and 0x80.
constexpr std::array<ScanCapsEntry, 5> kEntries{{
    {0, 3, 292, 424, 25, 25, 0x89},
    {1, 3, 1752, 2547, 150, 150, 0x89},
    {2, 3, 2338, 3398, 200, 200, 0x89},
    {3, 3, 3507, 5098, 300, 300, 0x89},
    {4, 3, 4677, 6799, 400, 400, 0x89},
}};
constexpr std::array<const char*, 5> kResolutionFields{"025", "150", "200", "300", "400"};
// Holds three planes of the widest bed at one byte a pixel, 3 * 4677 = 14031 bytes, and still fits
// the int16_t attribute that query stores it in.
constexpr size_t kLineBuffer = 14063;
constexpr int kPieces = 5;
constexpr size_t kRecord = 256;
constexpr uint16_t kDefaultPort = 0x2B8;
constexpr uint32_t kPause = 65536;
// Status bytes that the scanner gives to a serial poll, compared whole in expectStatus.
constexpr uint8_t kCleared = 'A', kReady = 'B', kDone = 'D';

constexpr std::pair<int, int16_t> kMaxima[] = {{0, 1},    {1, 1},  {2, 1},   {3, 1},  {4, 5},    {5, 3},
                                               {6, 1},    {7, 1},  {8, 255}, {10, 1}, {13, 255}, {14, 255},
                                               {15, 255}, {16, 1}, {25, 1},  {26, 3}, {30, 32},  {35, 0x89}};

DeviceDescription describe()
{
    DeviceDescription device = describeDevice("Mitsubishi SC-7500", 0x0011, 2, kEntries, kMaxima);
    // Marks ids below 32 apart from SCANATTR_HALFTONE, and SCANATTR_DEPTH by name.
    for (int id = 0; id < kScanCheckedAttributes; ++id)
        device.checked[static_cast<size_t>(id)] =
            id != SCANATTR_HALFTONE && (id < 32 || id == SCANATTR_DEPTH);
    device.planeCodes = {1, 2, 3};
    device.lineBuffer = kLineBuffer;
    return device;
}

// Frames a command as ESC, the text, CR, LF: "AY" becomes the five bytes 1B 41 59 0D 0A.
std::vector<uint8_t> command(const std::string& text)
{
    std::vector<uint8_t> bytes(text.size() + 3);
    bytes.front() = 0x1B;
    std::ranges::copy(text, bytes.begin() + 1);
    bytes[text.size() + 1] = '\r';
    bytes.back() = '\n';
    return bytes;
}

// Integer division rounded up, for a numerator of zero or more: 400 / 300 gives (400 + 299) / 300
// = 2.
int roundedUp(int64_t numerator, int64_t denominator)
{
    return static_cast<int>((numerator + denominator - 1) / denominator);
}

// Drives one scan at a time. The start method settles the attributes, builds the commands, runs
// the handshake in exchange and learns the raw line length in query; readRaw then takes one line a
// call, and stop drains and halts. The transport and the counters are shared by these steps, so
// readRaw depends on the rawBytes_ that a successful start left behind.
class Sc7500 final : public DeviceLayer {
public:
    const DeviceDescription& description() const override { return description_; }

    void initialise(Engine& engine) override { engine.makePieces(kPieces); }

    // The window's edges get no value here; edge fills in those that are still unset when they are
    // checked.
    void defaults(Engine& engine) override
    {
        Attributes& a = engine.clearAttributes();
        a[SCANATTR_DPIENTRY] = 2;
        a[SCANATTR_SCANTYPE] = 1;
        a[SCANATTR_BWLEVEL] = 128;
        a[SCANATTR_PORT] = 0x2C0;
        a[SCANATTR_REDLEVEL] = a[SCANATTR_GREENLEVEL] = a[SCANATTR_BLUELEVEL] = 128;
        a[SCANATTR_DMACHANNEL] = 5;
        a[SCANATTR_DROPOUT] = 1;
        a[SCANATTR_GPIBADDR] = 1;
        a[SCANATTR_DEPTH] = 1;
        // Comes after SCANATTR_DPIENTRY is set, because the bed's size depends on the entry.
        engine.loadExtent();
    }

    // Works on the stored attribute in place, so a check may also replace an unset value with its
    // default. Bad values leave through fail or require, not through a result. An id without a
    // case passes untested.
    void check(Engine& engine, int id) override
    {
        int16_t& value = engine.attribute(id);
        const Extent& bed = engine.extent();
        switch (id) {
        case SCANATTR_TOP:
            return edge(value, 0, bed.height, -1, SCANERR_VERTICAL);
        case SCANATTR_BOTTOM:
            // Compared with the top as it stands now. The comparison is strict, so top 200 with
            // bottom 200 is refused and a window has at least two lines; the same holds for
            // columns.
            return edge(value, bed.height - 1, bed.height, engine.attribute(SCANATTR_TOP), SCANERR_VERTICAL);
        case SCANATTR_LEFT:
            return edge(value, 0, bed.width, -1, SCANERR_HORIZONTAL);
        case SCANATTR_RIGHT:
            return edge(value, bed.width - 1, bed.width, engine.attribute(SCANATTR_LEFT), SCANERR_HORIZONTAL);
        case SCANATTR_DPIENTRY:
        case SCANATTR_VARDPI:
            // Tests the entry whichever of the two ids was asked for, since the entry indexes the
            // tables. The extent is reloaded at once so that later edge checks use the new bed.
            if (engine.attribute(SCANATTR_DPIENTRY) < 0 || engine.attribute(SCANATTR_DPIENTRY) > 4)
                fail(SCANERR_RESOLUTION);
            return engine.loadExtent();
        case SCANATTR_SCANTYPE:
            return require(value == 1 || value == 2, SCANERR_SCANTYPE);
        case SCANATTR_UNITS:
            return require(value == 0 || value == 1 || (value >= 75 && value <= 300), SCANERR_RANGE);
        case SCANATTR_NEGATIVE:
            return require(value == 0 || value == 1, SCANERR_RANGE);
        case SCANATTR_BWLEVEL:
        case SCANATTR_REDLEVEL:
        case SCANATTR_GREENLEVEL:
        case SCANATTR_BLUELEVEL:
            // One call with any of the four ids tests all four levels, which is why start asks for
            // SCANATTR_BWLEVEL alone.
            for (const int level :
                 {SCANATTR_BWLEVEL, SCANATTR_REDLEVEL, SCANATTR_GREENLEVEL, SCANATTR_BLUELEVEL})
                require(engine.attribute(level) >= 0 && engine.attribute(level) <= 255, SCANERR_RANGE);
            return;
        case SCANATTR_PORT:
            if (value == 0)
                value = kDefaultPort;
            return;
        case SCANATTR_DROPOUT:
            return require(value >= 0 && value < 3, SCANERR_RANGE);
        case SCANATTR_DEPTH:
            return require(value == 1 || value == 8 || value == 0x80, SCANERR_BITS);
        default:
            // Ids from SCANATTR_GAMMA to 24 all test the one SCANATTR_GAMMA value, the only gamma
            // that scanCommands sends.
            if (id >= SCANATTR_GAMMA && id <= 24)
                return gamma(engine.attribute(SCANATTR_GAMMA));
        }
    }

    // The bus is not touched until every attribute has been checked and the commands are built, so
    // a bad setting fails without disturbing the scanner.
    void start(Engine& engine) override
    {
        // Cleared first, so that a stop after a failed start returns without sending anything.
        setUp_ = false;
        lastStatus_ = 0;
        linesRead_ = 0;
        sawEnd_ = false;
        // The entry goes first because it loads the bed that the edges are measured against.
        check(engine, SCANATTR_DPIENTRY);
        const int entry = engine.attribute(SCANATTR_DPIENTRY);
        check(engine, SCANATTR_SCANTYPE);
        const bool colour = engine.attribute(SCANATTR_SCANTYPE) == 2;
        // Colour sends the letter F instead of a dropout letter, so a dropout value is of no
        // account there.
        if (!colour)
            check(engine, SCANATTR_DROPOUT);
        check(engine, SCANATTR_DEPTH);
        const Mode mode = engine.chooseMode();
        check(engine, SCANATTR_UNITS);
        // The edges are checked after this call, so the bed's limits apply to the scaled values.
        engine.scaleUnits();
        for (int id = SCANATTR_TOP; id <= SCANATTR_RIGHT; ++id)
            check(engine, id);
        check(engine, SCANATTR_NEGATIVE);
        const Attributes& a = engine.attributes();
        // Both edges belong to the window, hence the + 1: top 200 and bottom 599 make 400 lines.
        const int lines = a[SCANATTR_BOTTOM] - a[SCANATTR_TOP] + 1;
        const int pixels = a[SCANATTR_RIGHT] - a[SCANATTR_LEFT] + 1;
        if (lines <= 0)
            fail(SCANERR_VERTICAL);
        if (pixels <= 0)
            fail(SCANERR_HORIZONTAL);
        engine.setWindow(pixels, lines);
        // Must precede scanCommands, which sends the value that this check may have replaced: 0 or
        // unset becomes 100.
        check(engine, SCANATTR_GAMMA);
        if (engine.previewExtent().first < 0 || engine.previewExtent().second < 0)
            fail(SCANERR_HORIZONTAL);
        check(engine, SCANATTR_BWLEVEL);
        engine.buildLevels();

        const std::vector<std::vector<uint8_t>> commands = scanCommands(engine, entry, colour, mode);
        configure(engine);
        exchange(commands);
        query(engine, colour);
        lines_ = lines;
    }

    // Accepts a line only when exactly rawBytes_ bytes arrived. The count rises after that test,
    // so a failed line still counts as outstanding when stop works out what is left.
    void readRaw(Engine& engine) override
    {
        engine.abortCheck();
        receiveLine(45);
        if (transport_.status() & (gpib::kError | gpib::kTimedOut) || transport_.moved() != rawBytes_)
            fail(SCANERR_IO);
        ++linesRead_;
    }

    void stop(Engine& engine) override
    {
        if (engine.aborted() || !setUp_ || lastStatus_ == kDone)
            return;
        // Cleared before the bus work, so a second stop does nothing even if this one fails half
        // way.
        setUp_ = false;
        // With 400 lines in the window and 150 read, up to 250 more are received, fewer if END
        // arrives or a transfer fails. After a full scan nothing is left to drain and just the
        // halt goes out.
        guarded([&] {
            // Drain what the scanner still holds of the window, then halt it.
            for (int left = lines_ - linesRead_; !sawEnd_ && left > 0; --left) {
                receiveLine(30);
                if (transport_.status() & (gpib::kError | gpib::kTimedOut))
                    break;
            }
            // The scanner has been the talker since query, so it has to be made a listener before
            // it can take a command.
            transport_.addressScannerToListen();
            transport_.setTimeout(30);
            transport_.sendData(command("H"));
        });
    }

    void shutdown(Engine& engine) override { engine.releasePieces(); }

private:
    /// A window edge: -1 takes its default; it must lie on the bed and beyond `after`.
    static void edge(int16_t& value, int fallback, int extent, int after, int16_t code)
    {
        if (value == SCAN_UNSET)
            value = static_cast<int16_t>(fallback);
        require(value >= 0 && value < extent && value > after, code);
    }

    // Takes 40 to 100, with 0 and unset both stored as 100.
    static void gamma(int16_t& value)
    {
        if (value == 0 || value == SCAN_UNSET)
            value = 100;
        require(value >= 40 && value <= 100, SCANERR_RANGE);
    }

    // Turns the checked attributes into the commands in the order in which exchange sends them. It
    // changes nothing and relies on start having replaced the unset values.
    std::vector<std::vector<uint8_t>> scanCommands(Engine& engine, int entry, bool colour, Mode mode) const
    {
        const Attributes& a = engine.attributes();
        const int dpi = engine.extent().horizontalDpi;
        // Window coordinates go out in 1/400 inch whatever the resolution. The first edge is
        // rounded down and the far edge, taken one pixel further, is rounded up, so the window
        // covers its outer pixels whole: at 300 dpi, columns 1 to 100 become 1 and 135 (101 * 400
        // / 300 = 134.67).
        const auto at400 = [&](int pixels) {
            return decimal(static_cast<int>(int64_t{pixels} * 400 / dpi), 4);
        };
        const auto after400 = [&](int pixels) {
            return decimal(roundedUp(int64_t{pixels + 1} * 400, dpi), 4);
        };
        const std::string window = at400(a[SCANATTR_LEFT]) + "," + at400(a[SCANATTR_TOP]) + "," +
                                   after400(a[SCANATTR_RIGHT]) + "," + after400(a[SCANATTR_BOTTOM]);
        constexpr std::array<char, 3> kDropout{'R', 'G', 'B'};
        const char light = colour ? 'F' : kDropout[static_cast<size_t>(a[SCANATTR_DROPOUT])];
        // In monochrome the one black-and-white level is sent for red, green and blue alike.
        const auto level = [&](int id) {
            return decimal(colour ? a[static_cast<size_t>(id)] : a[SCANATTR_BWLEVEL], 3);
        };
        const char* levels = mode == Mode::Mono1 || mode == Mode::Colour1   ? "002"
                             : mode == Mode::Mono4 || mode == Mode::Colour4 ? "016"
                                                                            : "256";
        const std::string gammaField = decimal(a[SCANATTR_GAMMA], 3);
        return {command("AY"),
                command("D" + std::string(kResolutionFields[static_cast<size_t>(entry)])),
                command(std::string{'C', light}),
                command("Z" + window),
                command("X0"),
                command("SR" + level(SCANATTR_REDLEVEL)),
                command("SG" + level(SCANATTR_GREENLEVEL)),
                command("SB" + level(SCANATTR_BLUELEVEL)),
                command("R" + std::string(levels)),
                command(a[SCANATTR_NEGATIVE] != 0 ? "ON" : "OP"),
                command("Y" + gammaField + "," + gammaField + "," + gammaField),
                command("G")};
    }

    // A port of 0 is written back as the default, whereas an unset port, channel or address is
    // replaced just for this call and stays unset in the context.
    void configure(Engine& engine)
    {
        int16_t& port = engine.attribute(SCANATTR_PORT);
        if (port == 0)
            port = kDefaultPort;
        const int base = port == SCAN_UNSET ? kDefaultPort : port;
        const int channel =
            engine.attribute(SCANATTR_DMACHANNEL) == SCAN_UNSET ? 1 : engine.attribute(SCANATTR_DMACHANNEL);
        const int address =
            engine.attribute(SCANATTR_GPIBADDR) == SCAN_UNSET ? 1 : engine.attribute(SCANATTR_GPIBADDR);
        if (base < 0 || base > 0xFFFF)
            fail(SCANERR_RANGE);
        transport_.configure(engine, static_cast<uint16_t>(base), channel, address);
    }

    void statusTest() const
    {
        if (transport_.status() & (gpib::kError | gpib::kTimedOut))
            fail(SCANERR_IO);
    }

    // Records the polled byte before judging it. A wrong byte is an I/O error, unlike a request
    // that never comes, which the callers report as a timeout.
    void expectStatus(uint8_t wanted)
    {
        lastStatus_ = transport_.serialPoll();
        if (lastStatus_ != wanted)
            fail(SCANERR_IO);
    }

    // Takes the bus from reset to the point where the scanner is ready for its trigger. The
    // scanner must first answer the device clear with A, then the commands with B.
    void exchange(const std::vector<std::vector<uint8_t>>& commands)
    {
        transport_.resetChip(true);
        transport_.interfaceClear();
        statusTest();
        machine::idle(kPause);
        transport_.remoteEnable(true);
        statusTest();
        transport_.standby();
        statusTest();

        transport_.sendCommands(
            std::array{transport_.listenAddress(), gpib::kDeviceClear, gpib::kMyTalkAddress});
        statusTest();
        transport_.standby();
        transport_.setTimeout(60);
        if (!transport_.waitServiceRequest())
            fail(SCANERR_TIMEOUT);
        expectStatus(kCleared);
        transport_.standby();
        statusTest();

        bool accepted = false;
        for (const std::vector<uint8_t>& bytes : commands) {
            transport_.addressScannerToListen();
            transport_.setTimeout(30);
            transport_.sendData(bytes);
            statusTest();
            // The send may finish before the scanner raises its request, so a clear flag is looked
            // at once more after a pause.
            if (!(transport_.status() & gpib::kServiceRequest)) {
                machine::idle(kPause);
                transport_.checkServiceRequest();
            }
            // A request during the commands must poll as B and ends the sending at once; any
            // commands after it are not sent.
            if ((transport_.status() & gpib::kServiceRequest) || transport_.serviceRequested()) {
                expectStatus(kReady);
                accepted = true;
                break;
            }
        }
        if (accepted)
            return;
        // No request was seen while sending, so the scanner gets up to 30 seconds more to raise
        // it.
        transport_.standby();
        statusTest();
        transport_.setTimeout(30);
        if (!transport_.waitServiceRequest())
            fail(SCANERR_TIMEOUT);
        expectStatus(kReady);
        statusTest();
    }

    void query(Engine& engine, bool colour)
    {
        // The card talks and the scanner listens for the trigger; then both are released and the
        // roles swap, so that the scanner can send its record and the lines.
        transport_.sendCommands(std::array{gpib::kUnlisten, gpib::kMyTalkAddress, transport_.listenAddress(),
                                           gpib::kTrigger, gpib::kUnlisten, gpib::kUntalk,
                                           gpib::kMyListenAddress, transport_.talkAddress()});
        statusTest();
        transport_.setTimeout(60);
        transport_.receiveData(0, kRecord);
        const uint16_t status = transport_.status();
        // A short record fails even without an error flag. END fails too, because it belongs to
        // the last line and not to this record.
        if (!(status & gpib::kTimedOut) && transport_.moved() < kRecord)
            fail(SCANERR_IO);
        if (status & (gpib::kError | gpib::kTimedOut | gpib::kEnd))
            fail(SCANERR_IO);
        const std::span<const uint8_t> record = engine.lineBuffer();
        if (std::memcmp(record.data(), "Image", 5) != 0)
            fail(SCANERR_IO);
        // The line length is in bytes 8 and 9, low byte first: 66 1B is 0x1B66 = 7014. In colour
        // that is three planes of 7014 / 3 = 2338 bytes.
        rawBytes_ = static_cast<size_t>(record[8] | record[9] << 8);
        engine.setRawLine({rawBytes_, colour ? rawBytes_ / 3 : rawBytes_});
        engine.attribute(SCANATTR_LINEBUFFER) = static_cast<int16_t>(kLineBuffer);
        // Set last, since stop drains and halts the scanner on the strength of this flag and needs
        // rawBytes_ to do so.
        setUp_ = true;
    }

    // Leaves errors to the caller: readRaw fails on them, while stop just gives up draining. END
    // is noted here for stop, which must not wait for lines after it.
    void receiveLine(int seconds)
    {
        transport_.standby();
        transport_.setTimeout(seconds);
        transport_.receiveData(0, rawBytes_);
        if (transport_.status() & gpib::kEnd)
            sawEnd_ = true;
    }

    DeviceDescription description_ = describe();
    GpibTransport transport_;
    bool setUp_ = false;
    bool sawEnd_ = false;
    uint8_t lastStatus_ = 0;
    size_t rawBytes_ = 0;
    int lines_ = 0;
    int linesRead_ = 0;
};

} // namespace

// One layer, built on the first call, serves every caller, so scans share its state; start resets
// the flags and counters.
DeviceLayer& deviceLayer()
{
    static Sc7500 layer;
    return layer;
}

} // namespace qv::scanners
