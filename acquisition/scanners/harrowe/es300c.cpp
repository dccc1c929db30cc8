// Harrowe's device layer: the Epson ES-300C colour scanner on a bidirectional parallel port, driven by
// Epson's escape commands and data blocks under a busy and acknowledge handshake.
//
// A scan: the port initialised; ESC "C", "D", "B", "L", "Z", "M", "R", "H" and "A", each acknowledged
// and then its parameters acknowledged; ESC "S", answered by a status block. The first line read sends
// ESC "G", every later one 06h; a line is one data block, or three (green, red, blue) in colour, and the
// block that ends the area says so in its status.
#include "acquisition/scanners/framework/engine.h"
#include "platform/machine/addresses.h"
#include "platform/machine/bios.h"
#include "platform/machine/ports.h"

#include <array>
#include <vector>

namespace qv::scanners {
namespace {

constexpr std::array<ScanCapsEntry, 18> kEntries{{
    {0, 3, 424, 584, 50, 50, 0xA9},
    {1, 3, 608, 841, 72, 72, 0xA9},
    {2, 3, 632, 876, 75, 75, 0xA9},
    {3, 3, 680, 935, 80, 80, 0xA9},
    {4, 3, 760, 1052, 90, 90, 0xA9},
    {5, 3, 848, 1169, 100, 100, 0xA9},
    {6, 3, 1016, 1403, 120, 120, 0xA9},
    {7, 3, 1224, 1683, 144, 144, 0xA9},
    {8, 3, 1272, 1753, 150, 150, 0xA9},
    {9, 3, 1528, 2104, 180, 180, 0xA9},
    {10, 3, 1696, 2338, 200, 200, 0xA9},
    {11, 3, 2040, 2806, 240, 240, 0xA9},
    {12, 3, 2552, 3507, 300, 300, 0xA9},
    {13, 3, 2720, 3741, 320, 320, 0xA9},
    {14, 3, 3056, 4209, 360, 360, 0xA9},
    {15, 3, 3400, 4677, 400, 400, 0xA9},
    {16, 3, 4080, 5612, 480, 480, 0xA9},
    {17, 3, 4096, 7016, 600, 600, 0xA9},
}};
constexpr std::pair<int, int16_t> kMaxima[] = {{0, 1},  {1, 1},  {2, 1},  {3, 1},  {4, 18},
                                               {5, 3},  {6, 1},  {7, 1},  {8, 7},  {9, 4},
                                               {10, 1}, {16, 5}, {26, 4}, {33, 7}, {35, 0xA9}};
constexpr size_t kLineBuffer = 12320;
constexpr size_t kLargestPlane = 4096;
constexpr uint16_t kDefaultPort = 0x278;

constexpr uint8_t kEscape = 0x1B, kAck = 0x06;
constexpr uint8_t kNotBusy = 0x80, kAcknowledge = 0x40;
constexpr uint8_t kStrobe = 0x01, kSelectIn = 0x08, kInput = 0x20;
constexpr uint8_t kFatal = 0x80, kEndOfArea = 0x20;
constexpr uint32_t kHandshakePolls = 200u * 65535u;
/// The scanner's own pace, after its reset and between the bytes of a block: as long as a handshake wait.
constexpr uint32_t kScannerPolls = 200u * 65535u;

/// Micro Channel set-up ports and the BIOS data area's second parallel port.
constexpr uint16_t kSystemBoardSetup = 0x94, kAdapterSetup = 0x96, kPos2 = 0x102;
constexpr uint32_t kSecondParallelPort = 0x40A;

constexpr std::array<uint8_t, 4> kHalftoneCodes{0x01, 0x00, 0x10, 0x20};
constexpr std::array<uint8_t, 5> kGammaCodes{0x01, 0x02, 0x00, 0x10, 0x20};

DeviceDescription describe()
{
    DeviceDescription device = describeDevice("Epson ES-300C", 0x000F, 12, kEntries, kMaxima);
    for (int id = 0; id < kScanCheckedAttributes; ++id)
        device.checked[static_cast<size_t>(id)] = id <= SCANATTR_PORT || id == SCANATTR_GAMMA ||
                                                  id == SCANATTR_DROPOUT || id == SCANATTR_VARDPI ||
                                                  id == SCANATTR_BRIGHTNESS || id == SCANATTR_DEPTH;
    device.planeCodes = {1, 2, 3};
    device.lineBuffer = kLineBuffer;
    return device;
}

/// The 16-bit value, low byte first.
void put16(std::vector<uint8_t>& bytes, int value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

class Es300c final : public DeviceLayer {
public:
    const DeviceDescription& description() const override { return description_; }

    void initialise(Engine& /*engine*/) override {}

    void defaults(Engine& engine) override
    {
        Attributes& a = engine.clearAttributes({SCANATTR_PORT});
        a[SCANATTR_SCANTYPE] = 1;
        a[SCANATTR_DEPTH] = 1;
        a[SCANATTR_GAMMA] = 2;
        a[SCANATTR_BRIGHTNESS] = 3;
        a[SCANATTR_BWLEVEL] = 3;
        a[SCANATTR_DPIENTRY] = 12;
        started_ = end_ = false;
        engine.loadExtent();
    }

    void check(Engine& engine, int id) override
    {
        const int16_t entry = engine.attribute(SCANATTR_DPIENTRY);
        if (checkBedAttribute(engine, id, entry >= 0 && entry < static_cast<int>(kEntries.size())))
            return;
        int16_t& value = engine.attribute(id);
        switch (id) {
        case SCANATTR_SCANTYPE:
            return require(oneBitOf(value, 3), SCANERR_SCANTYPE);
        case SCANATTR_BWLEVEL:
        case SCANATTR_HALFTONE:
        case SCANATTR_DROPOUT:
        case SCANATTR_BRIGHTNESS:
        case SCANATTR_GAMMA:
            return require(value >= 0 && value < description_.maxima[static_cast<size_t>(id)], SCANERR_RANGE);
        case SCANATTR_PORT:
            return require(value == SCAN_UNSET || (value >= 0x100 && value <= 0x3F0), SCANERR_RANGE);
        case SCANATTR_DEPTH:
            return require(oneBitOf(value, 0xA9), SCANERR_BITS);
        default:
            return;
        }
    }

    void start(Engine& engine) override
    {
        started_ = end_ = false;
        for (const int id : {SCANATTR_SCANTYPE, SCANATTR_DPIENTRY, SCANATTR_DEPTH, SCANATTR_UNITS,
                             SCANATTR_TOP, SCANATTR_PORT})
            check(engine, id);
        choosePort(engine.attribute(SCANATTR_PORT));
        // The gamma picks its code from a table, as the halftone does, so it is checked too.
        for (const int id : {SCANATTR_NEGATIVE, SCANATTR_HALFTONE, SCANATTR_BRIGHTNESS, SCANATTR_BWLEVEL,
                             SCANATTR_DROPOUT, SCANATTR_GAMMA})
            check(engine, id);
        const Attributes& a = engine.attributes();
        const int lines = a[SCANATTR_BOTTOM] - a[SCANATTR_TOP] + 1;
        width_ = a[SCANATTR_RIGHT] - a[SCANATTR_LEFT] + 1;
        engine.setWindow(width_, lines);
        require(engine.previewExtent().first >= 0 && engine.previewExtent().second >= 0, SCANERR_HORIZONTAL);
        colour_ = a[SCANATTR_SCANTYPE] == 2;
        depth_ = a[SCANATTR_DEPTH] == 1 ? 1 : a[SCANATTR_DEPTH] == 8 ? 4 : a[SCANATTR_DEPTH] == 0x20 ? 6 : 8;
        complement_ = a[SCANATTR_NEGATIVE] == 1;
        engine.chooseMode();
        sizes(engine);
        engine.buildLevels();
        converse(engine, commands(a, engine.extent().horizontalDpi, lines));
        engine.attribute(SCANATTR_LINEBUFFER) = static_cast<int16_t>(kLineBuffer);
    }

    void readRaw(Engine& engine) override
    {
        engine.abortCheck();
        if (!started_) {
            send({kEscape, 'G'});
            started_ = true;
        } else {
            require(!end_, SCANERR_EXTENT);
            send({kAck});
        }
        std::span<uint8_t> buffer = engine.lineBuffer();
        uint8_t status = 0;
        if (colour_) {
            // The planes come green, red, blue, and lie red, green, blue in the line.
            constexpr std::array<size_t, 3> kPlanes{1, 0, 2};
            for (size_t i = 0; i < kPlanes.size(); ++i) {
                if (i > 0) {
                    require(!(status & kFatal), SCANERR_IO);
                    send({kAck});
                }
                status = receiveBlock(buffer.subspan(kPlanes[i] * scannerPlane_, scannerPlane_), need_);
            }
        } else {
            status = receiveBlock(buffer.first(kLineBuffer), need_);
        }
        require(!(status & kFatal), SCANERR_IO);
        if (status & kEndOfArea)
            end_ = true;
        if (depth_ == 6 && !colour_)
            widenSixBits(buffer.first(need_));
    }

    void stop(Engine& /*engine*/) override {}

    void shutdown(Engine& /*engine*/) override {}

private:
    /// Plane sizes: the scanner's, from the window's width rounded up to 8 pixels, at most 4,096 bytes;
    /// and what a block must hold for the window.
    void sizes(Engine& engine)
    {
        const int divisor = depth_ == 1 ? 8 : depth_ == 4 ? 2 : 1;
        const int wide = (width_ + 7) & ~7;
        scannerPlane_ = static_cast<size_t>((wide + divisor - 1) / divisor);
        require(scannerPlane_ <= kLargestPlane, SCANERR_HORIZONTAL);
        // A gray line at 4 bits starts at the even pixel at or before the window's first.
        const bool fromEven = depth_ == 4 && !colour_;
        const int left = engine.attribute(SCANATTR_LEFT);
        const size_t block = fromEven ? static_cast<size_t>(wide + (left & 1) + 1) / 2 : scannerPlane_;
        need_ = block;
        engine.setRawLine({colour_ ? 3 * scannerPlane_ : block, colour_ ? scannerPlane_ : block, !fromEven});
    }

    std::vector<std::vector<uint8_t>> commands(const Attributes& a, int dpi, int lines) const
    {
        const int colour = colour_ ? 2 : a[SCANATTR_DROPOUT] * 16;
        const int brightness = depth_ == 1 ? a[SCANATTR_BWLEVEL] - 3 : a[SCANATTR_BRIGHTNESS] - 3;
        std::vector<uint8_t> resolution, area;
        put16(resolution, dpi);
        put16(resolution, dpi);
        for (const int value : {int{a[SCANATTR_LEFT]}, int{a[SCANATTR_TOP]}, (width_ + 7) & ~7, lines})
            put16(area, value);
        return {{'C', static_cast<uint8_t>(colour)},
                {'D', static_cast<uint8_t>(depth_)},
                {'B', kHalftoneCodes[static_cast<size_t>(a[SCANATTR_HALFTONE])]},
                {'L', static_cast<uint8_t>(static_cast<int8_t>(brightness))},
                {'Z', kGammaCodes[static_cast<size_t>(a[SCANATTR_GAMMA])]},
                {'M', 0x80},
                [&] {
                    std::vector<uint8_t> command{'R'};
                    command.insert(command.end(), resolution.begin(), resolution.end());
                    return command;
                }(),
                {'H', 100, 100},
                [&] {
                    std::vector<uint8_t> command{'A'};
                    command.insert(command.end(), area.begin(), area.end());
                    return command;
                }()};
    }

    /// The port: attribute 10 or 278h; on Micro Channel the system board's, switched to bidirectional,
    /// unless another is configured and the BIOS knows a second parallel port.
    void choosePort(int configured)
    {
        if (!machine::biosPosBase()) {
            base_ = static_cast<uint16_t>(configured == SCAN_UNSET ? kDefaultPort : configured);
            return;
        }
        const machine::SavedInterrupts saved;
        machine::disableInterrupts();
        machine::outp(kSystemBoardSetup, 0x7F);
        machine::outp(kAdapterSetup, 0x00);
        const int select = machine::inp(kPos2) >> 5 & 3;
        const uint16_t systemBoard = select == 0 ? 0x3BC : select == 1 ? 0x378 : 0x278;
        if (configured == SCAN_UNSET || configured == systemBoard) {
            machine::outp(kPos2, static_cast<uint8_t>(machine::inp(kPos2) & 0x7F));
            machine::outp(kSystemBoardSetup, 0xFF);
            base_ = systemBoard;
            return;
        }
        machine::outp(kSystemBoardSetup, 0xFF);
        const uint8_t* second = machine::physicalPointer(kSecondParallelPort);
        require(second && (second[0] | second[1]) != 0, SCANERR_RANGE);
        base_ = static_cast<uint16_t>(configured);
    }

    // The handshake.

    uint8_t status() const { return machine::inp(static_cast<uint16_t>(base_ + 1)); }
    uint8_t control() const { return machine::inp(static_cast<uint16_t>(base_ + 2)); }
    void control(uint8_t value) const { machine::outp(static_cast<uint16_t>(base_ + 2), value); }

    /// Polls the status until the bits under the mask read `wanted`; fails with the code when it runs out.
    void waitFor(uint8_t mask, uint8_t wanted, uint32_t polls, int16_t code) const
    {
        for (uint32_t poll = 0; poll < polls; ++poll)
            if ((status() & mask) == wanted)
                return;
        fail(code);
    }

    void send(std::initializer_list<uint8_t> bytes) const { send(std::vector<uint8_t>(bytes)); }

    void send(const std::vector<uint8_t>& bytes) const
    {
        waitFor(kNotBusy, kNotBusy, kHandshakePolls, SCANERR_IO);
        control(static_cast<uint8_t>(control() | kSelectIn));
        waitFor(kAcknowledge, kAcknowledge, kHandshakePolls, SCANERR_IO);
        control(static_cast<uint8_t>(control() & ~kInput));
        for (const uint8_t byte : bytes) {
            machine::outp(base_, byte);
            waitFor(kNotBusy | kAcknowledge, kNotBusy | kAcknowledge, kHandshakePolls, SCANERR_IO);
            control(0xCD);
            control(0xCC);
            waitFor(kNotBusy | kAcknowledge, kNotBusy | kAcknowledge, kHandshakePolls, SCANERR_IO);
        }
        control(static_cast<uint8_t>(control() | kInput));
    }

    void turnToInput() const
    {
        waitFor(kNotBusy, kNotBusy, kHandshakePolls, SCANERR_IO);
        control(static_cast<uint8_t>((control() & ~kSelectIn) | kInput));
    }

    void pulseStrobe() const
    {
        const uint8_t value = control();
        control(static_cast<uint8_t>(value | kStrobe));
        control(static_cast<uint8_t>(value & ~kStrobe));
    }

    uint8_t handshakedByte() const
    {
        waitFor(kNotBusy | kAcknowledge, kNotBusy, kHandshakePolls, SCANERR_IO);
        pulseStrobe();
        waitFor(kNotBusy | kAcknowledge, kNotBusy, kHandshakePolls, SCANERR_IO);
        return machine::inp(base_);
    }

    uint8_t answer() const
    {
        turnToInput();
        return handshakedByte();
    }

    /// A data block into the destination: its status. The count must hold what the window needs and
    /// fit the destination.
    uint8_t receiveBlock(std::span<uint8_t> destination, size_t need) const
    {
        turnToInput();
        std::array<uint8_t, 4> header{};
        for (uint8_t& byte : header)
            byte = handshakedByte();
        const size_t count = static_cast<size_t>(header[2] | header[3] << 8);
        if (header[1] & kFatal)
            return header[1];
        require(count >= need && count <= destination.size(), SCANERR_IO);
        for (size_t i = 0; i < count; ++i) {
            pulseStrobe();
            waitFor(kNotBusy, kNotBusy, kScannerPolls, SCANERR_TIMEOUT);
            const uint8_t byte = machine::inp(base_);
            destination[i] = complement_ ? static_cast<uint8_t>(~byte) : byte;
        }
        return header[1];
    }

    void converse(Engine& engine, const std::vector<std::vector<uint8_t>>& commands) const
    {
        control(0xE4);
        control(0xE0);
        control(0xE4);
        machine::idle(100);
        waitFor(kNotBusy, kNotBusy, kScannerPolls, SCANERR_TIMEOUT);
        for (const std::vector<uint8_t>& command : commands) {
            send({kEscape, command[0]});
            require(answer() == kAck, SCANERR_IO);
            send(std::vector<uint8_t>(command.begin() + 1, command.end()));
            require(answer() == kAck, SCANERR_IO);
        }
        send({kEscape, 'S'});
        require(!(receiveBlock(engine.lineBuffer(), 0) & kFatal), SCANERR_IO);
    }

    /// A gray 6-bit sample sits in the top six bits: through the level table of 63 to 0 to 255.
    static void widenSixBits(std::span<uint8_t> line)
    {
        for (uint8_t& byte : line)
            byte = static_cast<uint8_t>(((byte >> 2) * 255 + 62) / 63);
    }

    DeviceDescription description_ = describe();
    uint16_t base_ = kDefaultPort;
    bool started_ = false, end_ = false;
    bool colour_ = false, complement_ = false;
    int depth_ = 1;
    int width_ = 0;
    size_t scannerPlane_ = 0, need_ = 0;
};

} // namespace

DeviceLayer& deviceLayer()
{
    static Es300c layer;
    return layer;
}

} // namespace qv::scanners
