// Dalmet's device layer: the Sharp JX-300 or JX-450 on a GPIB card.
//
// A scan: the bus cleared and the scanner addressed; the commands "E2", "F3", the thresholds "B0;", "T",
// the area "A0;", "D", "C" and, on the JX-300, "Q" and "L"; the gamma command; "S"; then, with the scanner
// talking, a 4-byte reply that gives the pixels of its lines, and the lines, each ended by EOI. An
// interface clear ends the scan.
#include "acquisition/scanners/dalmet/sharp_jx.h"

#include "acquisition/scanners/framework/engine.h"
#include "acquisition/scanners/gpib/gpib.h"
#include "platform/machine/addresses.h"
#include "platform/machine/ports.h"

#include <array>
#include <string>
#include <vector>

namespace qv::scanners {
namespace {

// Turns the engine's attributes into Sharp commands and runs the scan over GPIB. start() checks
// the settings and builds the command strings before it touches the bus; converse() then sends
// them and learns from the scanner's reply how long a line is. readRaw() depends on that length,
// so it can only follow a successful start(). stop() acts only if a conversation was begun, which
// setUp_ records. Thresholds and halftone outlive a scan, because 8-bit scans repeat those of the
// last 1-bit one.
constexpr uint32_t kPause = 65536;
constexpr int kCommandSeconds = 10;
constexpr int kLineSeconds = 30;
constexpr size_t kReply = 4;
// Indexed by the resolution entry, and running downwards: entry 0 sends "D5" and entry 4 sends
// "D1".
constexpr std::array<char, 5> kResolutionDigits{'5', '4', '3', '2', '1'};

std::string text(const std::string& command)
{
    return command + "\r\n";
}

// Rounds up, for a numerator of zero or more and a positive denominator: 2500 / 300 gives 2799 /
// 300 = 9. The sum is taken in 64 bits, so it does not overflow for window sizes.
int ceilingDivision(int64_t numerator, int64_t denominator)
{
    return static_cast<int>((numerator + denominator - 1) / denominator);
}

class SharpJxLayer final : public DeviceLayer {
public:
    explicit SharpJxLayer(const SharpModel& model) : model_(model), description_(describe(model)) {}

    const DeviceDescription& description() const override { return description_; }

    // The pieces made here are given back in shutdown().
    void initialise(Engine& engine) override { engine.makePieces(model_.pieces); }

    void defaults(Engine& engine) override
    {
        Attributes& a = engine.clearAttributes();
        a[SCANATTR_DPIENTRY] = 4;
        a[SCANATTR_SCANTYPE] = 1;
        a[SCANATTR_BWLEVEL] = a[SCANATTR_REDLEVEL] = a[SCANATTR_GREENLEVEL] = a[SCANATTR_BLUELEVEL] = 128;
        a[SCANATTR_PORT] = 0x2D0;
        a[SCANATTR_DMACHANNEL] = 1;
        a[SCANATTR_GPIBADDR] = 7;
        a[SCANATTR_GAMMA] = model_.gammaDefault;
        a[SCANATTR_DEPTH] = 1; // a fresh context scans, in one bit, as every other driver's does
        // Level 3 is the neutral one, which gammaCommand() sends as an offset of 0.
        if (model_.jx300)
            a[SCANATTR_BRIGHTNESS] = 3;
        // The bed depends on the resolution, so this must come after the entry is set.
        engine.loadExtent();
    }

    void check(Engine& engine, int id) override
    {
        int16_t& value = engine.attribute(id);
        const Extent& bed = engine.extent();
        switch (id) {
        case SCANATTR_TOP:
            return edge(value, 0, bed.height, SCANERR_VERTICAL);
        case SCANATTR_BOTTOM:
            return edge(value, bed.height - 1, bed.height, SCANERR_VERTICAL);
        case SCANATTR_LEFT:
            return edge(value, 0, bed.width, SCANERR_HORIZONTAL);
        case SCANATTR_RIGHT:
            return edge(value, bed.width - 1, bed.width, SCANERR_HORIZONTAL);
        case SCANATTR_DPIENTRY:
            require(value >= 0 && value < static_cast<int>(model_.entries.size()), SCANERR_RESOLUTION);
            return engine.loadExtent();
        case SCANATTR_SCANTYPE:
            return require(value > 0 && (value & 3) != 0, SCANERR_SCANTYPE);
        case SCANATTR_UNITS:
            require(value >= 0, SCANERR_RANGE);
            return engine.scaleUnits();
        case SCANATTR_BWLEVEL:
        case SCANATTR_REDLEVEL:
        case SCANATTR_GREENLEVEL:
        case SCANATTR_BLUELEVEL:
            return require(value >= 0 && value <= 255, SCANERR_RANGE);
        case SCANATTR_HALFTONE:
        case SCANATTR_DROPOUT:
            return require(value >= 0 && value < 4, SCANERR_RANGE);
        case SCANATTR_GAMMA:
            return require(value >= 0 && value <= model_.gammaMaximum, SCANERR_RANGE);
        case SCANATTR_BRIGHTNESS:
            return require(value >= 0 && value < 8, SCANERR_RANGE);
        case SCANATTR_DEPTH:
            return require(value > 0 && (value & 0x81) != 0, SCANERR_BITS);
        default:
            return;
        }
    }

    void start(Engine& engine) override
    {
        // If a check below fails before the bus is touched, stop() then has nothing to undo.
        setUp_ = false;
        // The resolution comes first because its check loads the bed against which the edges are
        // measured further down.
        check(engine, SCANATTR_DPIENTRY);
        const int entry = engine.attribute(SCANATTR_DPIENTRY);
        check(engine, SCANATTR_SCANTYPE);
        check(engine, SCANATTR_DEPTH);
        colour_ = engine.attribute(SCANATTR_SCANTYPE) != 1;
        bits_ = engine.attribute(SCANATTR_DEPTH) == 1;
        engine.chooseMode();
        check(engine, SCANATTR_UNITS);
        // Besides checking, this replaces an edge of -1 with its real coordinate in the
        // attributes. The area command and the line count below need those, so they must come
        // after.
        for (int id = SCANATTR_TOP; id <= SCANATTR_RIGHT; ++id)
            check(engine, id);
        const Attributes& a = engine.attributes();
        const std::string area = areaCommand(a, engine.extent().horizontalDpi);
        const std::string gamma = gammaCommand(engine);
        if (bits_)
            thresholds(engine);
        const int lines = a[SCANATTR_BOTTOM] - a[SCANATTR_TOP] + 1;
        width_ = a[SCANATTR_RIGHT] - a[SCANATTR_LEFT] + 1;
        require(lines > 0, SCANERR_VERTICAL);
        require(width_ > 0, SCANERR_HORIZONTAL);
        engine.setWindow(width_, lines);
        require(engine.previewExtent().first >= 0 && engine.previewExtent().second >= 0, SCANERR_HORIZONTAL);
        if (model_.jx300)
            check(engine, SCANATTR_DROPOUT);
        engine.buildLevels();

        // An 8-bit gray scan at 300 dpi sends "T2", "D1" and "C3", a 1-bit gray one "T1", "D1" and
        // "C4". The thresholds go out at either depth.
        std::vector<std::string> commands{"E2",
                                          "F3",
                                          lastThresholds_,
                                          bits_ || colour_ ? "T1" : "T2",
                                          area,
                                          std::string{'D', kResolutionDigits[static_cast<size_t>(entry)]},
                                          std::string{'C', modeDigit()}};
        if (model_.jx300) {
            commands.push_back(std::string{'Q', lastHalftone_});
            commands.push_back("L" + std::to_string(1 + a[SCANATTR_DROPOUT]));
        }
        configure(engine);
        // Whatever fails on the bus is reported as SCANERR_IO. Refused settings keep their own
        // codes because they were checked outside this call.
        const int16_t result = guarded([&] { converse(engine, commands, gamma); });
        if (result != SCAN_OK)
            fail(SCANERR_IO);
        engine.attribute(SCANATTR_LINEBUFFER) = static_cast<int16_t>(model_.lineBuffer);
    }

    void readRaw(Engine& engine) override
    {
        engine.abortCheck();
        transport_.setTimeout(kLineSeconds);
        transport_.receiveData(0, lineBytes_);
        // The count is checked as well as the status, since a line that EOI ends early would leave
        // old bytes at the end of the buffer.
        if (transport_.status() & (gpib::kError | gpib::kTimedOut) || transport_.moved() != lineBytes_)
            fail(SCANERR_IO);
        // Inverting the bytes serves both depths: at 1 bit it flips each pixel, at 8 bits it turns
        // a value v into 255 - v.
        if (engine.attribute(SCANATTR_NEGATIVE) != 0)
            for (uint8_t& byte : engine.lineBuffer().first(lineBytes_))
                byte = static_cast<uint8_t>(~byte);
    }

    void stop(Engine& /*engine*/) override
    {
        if (!setUp_)
            return;
        setUp_ = false;
        // The result is dropped, so a bus failure while stopping is not reported. setUp_ is
        // already false by then, and a second stop() does nothing.
        guarded([&] {
            transport_.interfaceClear();
            machine::idle(kPause);
            transport_.remoteEnable(true);
        });
    }

    void shutdown(Engine& engine) override { engine.releasePieces(); }

private:
    static DeviceDescription describe(const SharpModel& model)
    {
        DeviceDescription device =
            describeDevice(model.name, model.deviceCode, 4, model.entries, model.maxima);
        for (int id = 0; id < kScanCheckedAttributes; ++id) {
            const bool shared = id <= SCANATTR_BWLEVEL || id == SCANATTR_PORT ||
                                (id >= SCANATTR_REDLEVEL && id <= SCANATTR_DMACHANNEL) ||
                                id == SCANATTR_GPIBADDR || id == SCANATTR_DEPTH;
            const bool jx300Only =
                id == SCANATTR_HALFTONE || id == SCANATTR_DROPOUT || id == SCANATTR_BRIGHTNESS;
            // On the JX-450 halftone, dropout and brightness stay unmarked, in keeping with
            // start(), which uses them only for the JX-300.
            device.checked[static_cast<size_t>(id)] = shared || (model.jx300 && jx300Only);
        }
        device.planeCodes = {1, 2, 3};
        device.lineBuffer = model.lineBuffer;
        return device;
    }

    /// A window edge: -1 takes its default; it must lie on the bed, whose last pixel or line is the extent
    /// less one.
    static void edge(int16_t& value, int fallback, int extent, int16_t code)
    {
        if (value == SCAN_UNSET)
            value = static_cast<int16_t>(fallback);
        require(value >= 0 && value < extent, code);
    }

    char modeDigit() const
    {
        if (colour_)
            return bits_ ? '2' : '1';
        return bits_ ? '4' : '3';
    }

    /// The area in 1/25 inch, from the scanner's origin 3/25 inch left of the bed and 10/25 inch above it.
    std::string areaCommand(const Attributes& a, int dpi) const
    {
        const int x = ceilingDivision(int64_t{a[SCANATTR_LEFT]} * 25, dpi) + 3;
        const int y = static_cast<int>(int64_t{a[SCANATTR_TOP]} * 25 / dpi) + 10;
        // The size has the origin's margin added and is then cut so that start plus size stays
        // within the model's limit. For the JX-300's whole bed at 300 dpi, x is 3 and the width
        // 213 + 3 = 216, cut to 216 - 3 = 213; likewise y is 10 and the height 299, cut to 289.
        const int w =
            std::min(ceilingDivision(int64_t{a[SCANATTR_RIGHT] - a[SCANATTR_LEFT] + 1} * 25, dpi) + 3,
                     model_.areaRight - x);
        const int h =
            std::min(ceilingDivision(int64_t{a[SCANATTR_BOTTOM] - a[SCANATTR_TOP] + 1} * 25, dpi) + 10,
                     model_.areaBottom - y);
        return "A0;" + decimal(x, 3) + "," + decimal(w, 3) + "," + decimal(y, 3) + "," + decimal(h, 3) + ";";
    }

    std::string gammaCommand(Engine& engine)
    {
        check(engine, SCANATTR_GAMMA);
        const int curve = engine.attribute(SCANATTR_GAMMA);
        // Curve 0 stands for the caller's own tables, which are sent in full instead of a curve
        // number.
        if (curve == 0)
            return tableDownload(engine.attributes());
        std::string command = "G" + std::to_string(curve);
        if (model_.jx300 && !bits_) {
            check(engine, SCANATTR_BRIGHTNESS);
            const int level = engine.attribute(SCANATTR_BRIGHTNESS);
            // Levels 3 and 4 both give 0, so 0 to 7 map to -3 to +3. Curve 2 at level 5 becomes
            // "G2+1", and at level 0 "G2-3".
            const int offset = level <= 3 ? level - 3 : level - 4;
            command += (offset < 0 ? "-" : "+") + std::to_string(std::abs(offset));
        }
        return command;
    }

    /// The four tables that attributes 17 to 24 point at, each an offset and a selector; a table that no
    /// pointer reaches, or that would run past the end of its selector's memory, goes as the identity.
    static std::string tableDownload(const Attributes& a)
    {
        std::string command = "G0;";
        constexpr std::array<char, 4> kEnds{'/', '/', '/', ';'};
        for (size_t table = 0; table < 4; ++table) {
            // Table 0 uses attributes 17 and 18, table 3 uses 23 and 24. The casts bring back
            // offsets and selectors above 0x7FFF, which read as negative in signed attributes.
            const auto offset = static_cast<uint16_t>(a[17 + 2 * table]);
            const auto selector = static_cast<uint16_t>(a[18 + 2 * table]);
            // A table must lie whole inside the 64 KB that its selector reaches.
            const bool inside = selector != 0 && offset <= 0x10000 - 256;
            const uint8_t* values = inside ? machine::pointerOf({selector, offset}) : nullptr;
            for (int i = 0; i < 256; ++i) {
                command += decimal(values ? values[i] : i, 3);
                command += i == 255 ? kEnds[table] : ',';
            }
        }
        return command;
    }

    void thresholds(Engine& engine)
    {
        std::string levels = "B0;";
        for (const int id : {SCANATTR_REDLEVEL, SCANATTR_GREENLEVEL, SCANATTR_BLUELEVEL, SCANATTR_BWLEVEL}) {
            check(engine, id);
            const int value = engine.attribute(id);
            const bool colourLevel = id != SCANATTR_BWLEVEL;
            // The JX-450 takes the levels reversed, so 128 goes out as 127. A colour level is
            // never sent as 0: 255 on the JX-450 becomes 0 and then 1, while the black-and-white
            // level may be 0.
            int sent = model_.jx300 ? value : 255 - value;
            if (sent == 0 && colourLevel)
                sent = 1;
            levels += decimal(sent, 3) + (colourLevel ? "/" : ";");
        }
        // Stored only after all four levels have passed, so a refused one leaves the previous
        // command whole.
        lastThresholds_ = levels;
        if (model_.jx300) {
            check(engine, SCANATTR_HALFTONE);
            lastHalftone_ = static_cast<char>('1' + engine.attribute(SCANATTR_HALFTONE));
        }
    }

    void configure(Engine& engine)
    {
        const int port = engine.attribute(SCANATTR_PORT);
        // Refuses a negative port before the cast below would turn it into a high address, such as
        // -6 into 0xFFFA.
        if (port < 0 || port > 0xFFFF)
            fail(SCANERR_RANGE);
        transport_.configure(engine, static_cast<uint16_t>(port), engine.attribute(SCANATTR_DMACHANNEL),
                             engine.attribute(SCANATTR_GPIBADDR));
    }

    void send(const std::string& command)
    {
        transport_.addressScannerToListen();
        const std::string bytes = text(command);
        transport_.sendData({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    }

    void converse(Engine& engine, const std::vector<std::string>& commands, const std::string& gamma)
    {
        transport_.setTimeout(kCommandSeconds);
        // Set before the first bus operation, so that stop() clears the interface even when the
        // conversation breaks off halfway.
        setUp_ = true;
        transport_.resetChip(true);
        transport_.interfaceClear();
        machine::idle(kPause);
        transport_.remoteEnable(true);
        transport_.standby();
        transport_.sendCommands(std::array{transport_.listenAddress(), gpib::kMyTalkAddress});
        for (const std::string& command : commands)
            send(command);
        send(gamma);
        send("S");
        // The bus allows one talker at a time, so the old roles are cancelled before the scanner
        // is told to talk and the card to listen.
        transport_.sendCommands(std::array{gpib::kUnlisten, gpib::kUntalk});
        transport_.sendCommands(std::array{transport_.talkAddress(), gpib::kMyListenAddress});
        transport_.receiveData(0, kReply);
        if (transport_.status() & (gpib::kError | gpib::kTimedOut) || transport_.moved() != kReply)
            fail(SCANERR_IO);
        // The reply lies at the start of the line buffer, where the first line will overwrite it,
        // so the pixel count is taken out now. It comes low byte first: 0x00, 0x0A means 2560
        // pixels.
        const std::span<const uint8_t> reply = engine.lineBuffer();
        const size_t pixels = static_cast<size_t>(reply[0] | reply[1] << 8);
        // The scanner's lines must hold the window and fit the buffer.
        const size_t plane = bits_ ? (pixels + 7) / 8 : pixels;
        // With 2560 pixels a plane takes 320 bytes at 1 bit and 2560 at 8 bits. An 8-bit colour
        // line is then 7680 bytes, which just fits the JX-300's buffer of 7682.
        lineBytes_ = plane * (colour_ ? 3 : 1);
        if (pixels < static_cast<size_t>(width_) || lineBytes_ > model_.lineBuffer)
            fail(SCANERR_IO);
        engine.setRawLine({lineBytes_, plane});
    }

    // Held by reference, so the model must outlive the layer.
    const SharpModel& model_;
    DeviceDescription description_;
    GpibTransport transport_;
    bool setUp_ = false;
    bool colour_ = false, bits_ = true;
    int width_ = 0;
    size_t lineBytes_ = 0;
    /// What a 1-bit scan last sent, which 8-bit scans send again.
    std::string lastThresholds_ = "B0;128/128/128/128;";
    // Halftone 0, sent by 8-bit scans until a 1-bit scan sets another.
    char lastHalftone_ = '1';
};

} // namespace

DeviceLayer& sharpLayer(const SharpModel& model)
{
    // Built on the first call and kept for the life of the module; a different model passed later
    // would be ignored, so a build can serve only one.
    static SharpJxLayer layer(model);
    return layer;
}

} // namespace qv::scanners
