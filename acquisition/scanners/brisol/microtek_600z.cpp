// Brisol's device layer: the Microtek 600Z flatbed scanner through Microtek's card, whose USART carries
// the command packets and whose lines come by DMA channel 1, one line a transfer.
//
// A scan: the card reset; "!" (status), "X", "L", "F" (the frame, in 1/300 inch), the halftone or
// threshold mode, "K", "R", "V", "B", "Z" and "S", whose reply "W" gives the bytes of a line; then the
// lines, the first ones the scanner's settling lines, which are read over. A colour scan makes three
// passes, red, green and blue, each opened by "!" and ended by the scanner's end packet or a stop.
#include "acquisition/scanners/framework/engine.h"
#include "platform/machine/ports.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <vector>

namespace qv::scanners {
namespace {

constexpr std::array<ScanCapsEntry, 5> kEntries{{
    {0, 5, 637, 1050, 75, 75, 0x81},
    {1, 5, 1020, 1680, 120, 120, 0x81},
    {2, 5, 1275, 2100, 150, 150, 0x81},
    {3, 5, 1700, 2800, 200, 200, 0x81},
    {4, 5, 2536, 4200, 300, 300, 0x81},
}};
constexpr std::array<uint8_t, 5> kResolutionCodes{0x1F, 0x1C, 0x1A, 0x17, 0x10};
constexpr std::array<uint8_t, 13> kHalftoneCodes{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
constexpr int kLevels = 14;
constexpr uint16_t kDefaultPort = 0x300;
constexpr uint16_t kNoCard = 0xFFFA;
/// Two pieces of a page each hold a line of any window.
constexpr size_t kLineBuffer = 8192;
constexpr size_t kReplyBuffer = 64;
constexpr uint32_t kUnit = 65536;

// The card's ports, from its base.
constexpr int kCounter = 0, kCounterControl = 3, kData = 4, kUsart = 5, kStatus = 12, kControl = 13,
              kControl2 = 14, kStrobe = 15;
constexpr uint8_t kTransmitReady = 0x01, kReceiverReady = 0x02, kUsartErrors = 0x38;
constexpr uint8_t kEnableBoth = 0x05, kErrorReset = 0x15, kMode = 0x4F, kInternalReset = 0x40;
constexpr uint8_t kAck = 0x06, kNak = 0x15, kStopByte = 0x03, kPacket = 0x5C;

// DMA channel 1.
constexpr uint16_t kDmaMask = 0x0A, kDmaMode = 0x0B, kDmaPage = 0x83, kDmaAddress = 0x02, kDmaCount = 0x03,
                   kDmaFlipFlop = 0x0C, kDmaRequest = 0x09, kDmaStatus = 0x08;
constexpr uint8_t kMaskChannel = 0x05, kUnmaskChannel = 0x01, kWriteMemory = 0x45, kTerminalCount = 0x02;

constexpr std::pair<int, int16_t> kMaxima[] = {{0, 1},   {1, 1},   {2, 1},   {3, 1},   {4, 5},    {5, 5},
                                               {6, 1},   {7, 1},   {8, 14},  {9, 13},  {10, 1},   {13, 14},
                                               {14, 14}, {15, 14}, {32, 14}, {33, 14}, {35, 0x81}};

DeviceDescription describe()
{
    DeviceDescription device = describeDevice("Microtek 600Z", 0x0015, 4, kEntries, kMaxima);
    for (int id = 0; id < kScanCheckedAttributes; ++id)
        device.checked[static_cast<size_t>(id)] =
            id <= SCANATTR_PORT || (id >= SCANATTR_REDLEVEL && id <= SCANATTR_BLUELEVEL) ||
            id == SCANATTR_CONTRAST || id == SCANATTR_BRIGHTNESS || id == SCANATTR_DEPTH;
    device.planeCodes = {1, 2, 3};
    device.lineBuffer = kLineBuffer;
    return device;
}

/// A pixel in 1/300 inch, rounded up.
int at300(int pixels, int dpi)
{
    return static_cast<int>((int64_t{pixels} * 300 + dpi - 1) / dpi);
}

class Microtek600z final : public DeviceLayer {
public:
    const DeviceDescription& description() const override { return description_; }

    void initialise(Engine& engine) override
    {
        engine.makePieces(2);
        probedPort_ = probe();
        linkClosed_ = probedPort_ == kNoCard;
    }

    void defaults(Engine& engine) override
    {
        Attributes& a = engine.attributes();
        a.fill(0);
        for (const int id : {0, 1, 2, 3, 11})
            a[static_cast<size_t>(id)] = SCAN_UNSET;
        a[SCANATTR_DPIENTRY] = 4;
        a[SCANATTR_SCANTYPE] = 1;
        a[SCANATTR_BWLEVEL] = 6;
        a[SCANATTR_PORT] = static_cast<int16_t>(probedPort_);
        a[SCANATTR_REDLEVEL] = a[SCANATTR_GREENLEVEL] = a[SCANATTR_BLUELEVEL] = 6;
        a[SCANATTR_CONTRAST] = a[SCANATTR_BRIGHTNESS] = 6;
        a[SCANATTR_DEPTH] = 1;
        engine.loadExtent();
    }

    void check(Engine& engine, int id) override
    {
        int16_t& value = engine.attribute(id);
        const Extent& bed = engine.extent();
        switch (id) {
        case SCANATTR_TOP:
            return require(value >= SCAN_UNSET && value < bed.height, SCANERR_VERTICAL);
        case SCANATTR_BOTTOM:
            return require(value >= SCAN_UNSET && value <= bed.height, SCANERR_VERTICAL);
        case SCANATTR_LEFT:
            return require(value >= SCAN_UNSET && value < bed.width, SCANERR_HORIZONTAL);
        case SCANATTR_RIGHT:
            return require(value >= SCAN_UNSET && value <= bed.width, SCANERR_HORIZONTAL);
        case SCANATTR_DPIENTRY:
            require(value >= 0 && value < static_cast<int>(kEntries.size()), SCANERR_RESOLUTION);
            resolutionCode_ = kResolutionCodes[static_cast<size_t>(value)];
            return engine.loadExtent();
        case SCANATTR_SCANTYPE:
            return require(value == 1 || value == 4, SCANERR_SCANTYPE);
        case SCANATTR_HALFTONE:
            return require(value >= SCAN_UNSET && value < static_cast<int>(kHalftoneCodes.size()),
                           SCANERR_RANGE);
        case SCANATTR_PORT:
            if (value == SCAN_UNSET)
                value = static_cast<int16_t>(kDefaultPort);
            base_ = static_cast<uint16_t>(value);
            return;
        case SCANATTR_BWLEVEL:
        case SCANATTR_REDLEVEL:
        case SCANATTR_GREENLEVEL:
        case SCANATTR_BLUELEVEL:
            for (const int level :
                 {SCANATTR_BWLEVEL, SCANATTR_REDLEVEL, SCANATTR_GREENLEVEL, SCANATTR_BLUELEVEL})
                levelCode(engine, level);
            return;
        case SCANATTR_CONTRAST:
        case SCANATTR_BRIGHTNESS:
            levelCode(engine, id);
            return;
        case SCANATTR_DEPTH:
            // Every depth but 1 bit is a scan of 8 bits.
            if (value != 1)
                value = 0x80;
            return;
        default:
            return;
        }
    }

    void start(Engine& engine) override
    {
        linkClosed_ = false;
        insideWait_ = false;
        endPacket_ = false;
        lastLine_ = false;
        check(engine, SCANATTR_PORT);
        waitFactor_ = 100;
        firstTransfer_ = true;
        check(engine, SCANATTR_SCANTYPE);
        check(engine, SCANATTR_DPIENTRY);
        check(engine, SCANATTR_DEPTH);
        eightBits_ = engine.attribute(SCANATTR_DEPTH) != 1;
        colour_ = engine.attribute(SCANATTR_SCANTYPE) == 4;
        engine.chooseMode();
        engine.scaleUnits();
        window(engine);
        codes(engine);
        const Attributes& a = engine.attributes();
        complement_ = eightBits_ ? a[SCANATTR_NEGATIVE] == 1 : a[SCANATTR_NEGATIVE] == 0;
        pass_ = colour_ ? 3 : 0;
        passLines_.fill(lines_ + 1);
        discard_ = colour_ ? 1 : 2;
        engine.buildLevels();
        resetCard();
        modeByte_ = eightBits_ ? 0xC9 : 0x89;
        pieces_ = engine.pieces();
        if (!commandSequence(true))
            fail(linkClosed_ ? SCANERR_NODEVICE : SCANERR_IO);
        const size_t delivered = static_cast<size_t>(Engine::channelBytes(engine.mode(), pixels_));
        engine.setRawLine({delivered, delivered});
    }

    void readRaw(Engine& engine) override
    {
        engine.abortCheck();
        transferLine(engine);
        std::span<uint8_t> line = engine.lineBuffer().first(lineBytes_);
        if (complement_)
            for (uint8_t& byte : line)
                byte = static_cast<uint8_t>(~byte);
        align(line);
    }

    void stop(Engine& /*engine*/) override
    {
        if (linkClosed_)
            return;
        linkClosed_ = true;
        if (endPacket_)
            return;
        if (!insideWait_ && byteWaits())
            return;
        if (sendByte(kStopByte))
            receiveReply();
    }

    void shutdown(Engine& engine) override { engine.releasePieces(); }

private:
    enum class Received { Good, TimedOut, Failed };

    uint16_t port(int offset) const { return static_cast<uint16_t>(base_ + offset); }

    static void pause() { machine::idle(4); }

    static uint16_t probe()
    {
        for (uint16_t base = 0x100; base <= 0x3F0; base += 0x10) {
            if (base == 0x1F0 || base == 0x360 || base == 0x3B0 || base == 0x3C0 || base == 0x3D0 ||
                base == 0x3F0)
                continue;
            for (const uint8_t byte : {0x00, 0x00, 0x00, 0x05, 0x40, 0x4F, 0x05}) {
                machine::outp(static_cast<uint16_t>(base + kUsart), byte);
                pause();
            }
            const uint8_t status = machine::inp(static_cast<uint16_t>(base + kUsart));
            if (status == 0xC5 || status == 0x85)
                return base;
        }
        return kNoCard;
    }

    /// The level code of an index attribute; -39 outside 0 to 13.
    static uint8_t levelCode(Engine& engine, int id)
    {
        const int16_t index = engine.attribute(id);
        require(index >= 0 && index < kLevels, SCANERR_RANGE);
        return static_cast<uint8_t>(index + 1);
    }

    void window(Engine& engine)
    {
        Attributes& a = engine.attributes();
        const Extent& bed = engine.extent();
        check(engine, SCANATTR_TOP);
        check(engine, SCANATTR_LEFT);
        if (a[SCANATTR_TOP] == SCAN_UNSET)
            a[SCANATTR_TOP] = 0;
        if (a[SCANATTR_BOTTOM] == SCAN_UNSET)
            a[SCANATTR_BOTTOM] = static_cast<int16_t>(bed.height - 1);
        require(a[SCANATTR_BOTTOM] < bed.height, SCANERR_EXTENT);
        if (a[SCANATTR_LEFT] == SCAN_UNSET)
            a[SCANATTR_LEFT] = 0;
        if (a[SCANATTR_RIGHT] == SCAN_UNSET)
            a[SCANATTR_RIGHT] = static_cast<int16_t>(bed.width - 1);
        require(a[SCANATTR_RIGHT] < bed.width, SCANERR_HORIZONTAL);
        pixels_ = a[SCANATTR_RIGHT] - a[SCANATTR_LEFT] + 1;
        lines_ = a[SCANATTR_BOTTOM] - a[SCANATTR_TOP] + 1;
        require(pixels_ > 0, SCANERR_HORIZONTAL);
        require(lines_ > 0, SCANERR_VERTICAL);
        engine.setWindow(pixels_, lines_);
        require(engine.previewExtent().first >= 0 && engine.previewExtent().second >= 0, SCANERR_HORIZONTAL);
        offset_ = a[SCANATTR_LEFT] % 8;
    }

    void codes(Engine& engine)
    {
        contrastCode_ = levelCode(engine, SCANATTR_CONTRAST);
        if (eightBits_) {
            passCodes_.fill(levelCode(engine, SCANATTR_BRIGHTNESS));
        } else {
            passCodes_ = {levelCode(engine, SCANATTR_BWLEVEL), levelCode(engine, SCANATTR_BLUELEVEL),
                          levelCode(engine, SCANATTR_GREENLEVEL), levelCode(engine, SCANATTR_REDLEVEL)};
        }
        int16_t& halftone = engine.attribute(SCANATTR_HALFTONE);
        if (halftone == SCAN_UNSET)
            halftone = 0;
        check(engine, SCANATTR_HALFTONE);
        halftone_ = halftone;
        const Attributes& a = engine.attributes();
        const int dpi = engine.extent().horizontalDpi;
        frame_ = {at300(a[SCANATTR_LEFT] & ~7, dpi), at300(a[SCANATTR_TOP], engine.extent().verticalDpi),
                  at300((a[SCANATTR_RIGHT] + 7) & ~7, dpi),
                  at300(a[SCANATTR_BOTTOM], engine.extent().verticalDpi) + 2};
    }

    // The card and its USART.

    void resetCard()
    {
        machine::inp(port(2));
        machine::inp(port(6));
        machine::inp(port(kUsart));
        machine::outp(port(kCounterControl), 0x34);
        for (const uint8_t byte : {uint8_t{0}, uint8_t{0}, uint8_t{0}, kInternalReset, kMode, kEnableBoth}) {
            machine::outp(port(kUsart), byte);
            pause();
        }
        machine::inp(port(kUsart));
        const uint8_t width = eightBits_ ? 0x40 : 0x00;
        machine::outp(port(kControl), width);
        machine::outp(port(kControl2), width);
        machine::outp(port(kControl), static_cast<uint8_t>(width | 0x80));
    }

    bool sendByte(uint8_t byte) const
    {
        for (uint32_t poll = 0; poll < 100 * kUnit; ++poll) {
            const uint8_t status = machine::inp(port(kUsart));
            if (status & kUsartErrors)
                return false;
            if (status & kTransmitReady) {
                machine::outp(port(kData), byte);
                return true;
            }
        }
        return false;
    }

    Received receiveByte(uint8_t& byte) const
    {
        for (uint32_t poll = 0; poll < 50 * kUnit; ++poll) {
            const uint8_t status = machine::inp(port(kUsart));
            if (status & kUsartErrors) {
                machine::outp(port(kUsart), kErrorReset);
                return Received::Failed;
            }
            if (status & kReceiverReady) {
                byte = machine::inp(port(kData));
                return Received::Good;
            }
        }
        return Received::TimedOut;
    }

    bool byteWaits()
    {
        for (int poll = 0; poll < 256; ++poll) {
            const uint8_t status = machine::inp(port(kUsart));
            if (status & kUsartErrors) {
                if (recoverLink())
                    receiveReply();
                return true;
            }
            if (status & kReceiverReady)
                return true;
        }
        return false;
    }

    /// After a receive error: the error reset, the byte, and a negative acknowledgement.
    bool recoverLink() const
    {
        machine::idle(2 * kUnit);
        machine::outp(port(kUsart), kErrorReset);
        uint8_t byte = 0;
        receiveByte(byte);
        return sendByte(kNak);
    }

    // Packets.

    bool sendPacket(std::vector<uint8_t> payload, bool status)
    {
        std::vector<uint8_t> bytes{kPacket, modeByte_, static_cast<uint8_t>(payload.size() >> 8),
                                   static_cast<uint8_t>(payload.size())};
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        bytes.push_back(static_cast<uint8_t>(-std::accumulate(bytes.begin() + 1, bytes.end(), uint8_t{0})));
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!std::ranges::all_of(bytes, [&](uint8_t byte) { return sendByte(byte); }))
                continue;
            uint8_t answer = 0;
            if (receiveByte(answer) != Received::Good) {
                if (status)
                    resetCard();
                continue;
            }
            if (answer == kAck)
                return true;
            if (answer != kNak)
                return false;
        }
        return false;
    }

    /// Reads one packet's bytes into the reply buffer, without acknowledging it.
    Received readPacket()
    {
        reply_.clear();
        uint8_t byte = 0;
        for (size_t need = 5; reply_.size() < need;) {
            const Received got = receiveByte(byte);
            if (got != Received::Good)
                return got;
            reply_.push_back(byte);
            if (reply_.size() == 4)
                need = 5 + static_cast<size_t>(reply_[2] << 8 | reply_[3]);
            if (need > kReplyBuffer)
                return Received::Failed;
        }
        return Received::Good;
    }

    bool sumsToZero() const { return std::accumulate(reply_.begin() + 1, reply_.end(), uint8_t{0}) == 0; }

    /// A reply packet, acknowledged; bad sums and receive errors are answered with 15h, three times at most.
    Received receiveReply()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const Received got = readPacket();
            if (got == Received::TimedOut)
                return got;
            if (got == Received::Failed) {
                machine::idle(10 * kUnit);
                if (!sendByte(kNak))
                    return Received::Failed;
                continue;
            }
            if (!sumsToZero()) {
                if (!sendByte(kNak))
                    return Received::Failed;
                continue;
            }
            return sendByte(kAck) ? Received::Good : Received::Failed;
        }
        return Received::Failed;
    }

    /// "!" twice at most, the card reset between tries, and its reply, with interrupts off.
    bool status()
    {
        const machine::SavedInterrupts saved;
        machine::disableInterrupts();
        bool sent = false;
        for (int attempt = 0; attempt < 2 && !sent; ++attempt)
            sent = sendPacket({'!'}, true);
        if (!sent) {
            linkClosed_ = true;
            return false;
        }
        return receiveReply() == Received::Good;
    }

    static std::vector<uint8_t> withWord(char letter, int value)
    {
        return {static_cast<uint8_t>(letter), static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    }

    bool commandSequence(bool withStatus)
    {
        if (withStatus && !status())
            return false;
        std::vector<uint8_t> frame{'F'};
        for (const int edge : frame_) {
            frame.push_back(static_cast<uint8_t>(edge));
            frame.push_back(static_cast<uint8_t>(edge >> 8));
        }
        std::vector<std::vector<uint8_t>> commands{{'X'}, withWord('L', 4200), frame};
        if (!eightBits_ && halftone_ != 0) {
            commands.push_back({'H', 0});
            commands.push_back({'G', kHalftoneCodes[static_cast<size_t>(halftone_)]});
        } else if (!eightBits_) {
            commands.push_back({'T', 0});
        }
        constexpr std::array<uint8_t, 4> kFilters{1, 2, 4, 8};
        commands.push_back({'K', contrastCode_});
        commands.push_back({'R', resolutionCode_});
        commands.push_back({'V', static_cast<uint8_t>(eightBits_ ? 5 : 1)});
        commands.push_back({'B', passCodes_[static_cast<size_t>(pass_)]});
        commands.push_back({'Z', kFilters[static_cast<size_t>(pass_)]});
        for (const std::vector<uint8_t>& command : commands)
            if (!sendPacket(command, false))
                return false;
        return startScanning();
    }

    bool startScanning()
    {
        {
            const machine::SavedInterrupts saved;
            machine::disableInterrupts();
            if (!sendPacket({'S'}, false))
                return false;
            Received got = readPacket();
            if (got != Received::Good)
                got = readPacket();
            if (got != Received::Good)
                return false;
        }
        if (!sumsToZero() || !sendByte(kAck) || reply_.size() < 8 || reply_[4] != 'W')
            return false;
        lineBytes_ = static_cast<size_t>(reply_[5] | reply_[6] << 8);
        // The line must hold the window from its aligned first pixel, and fit the buffer.
        const auto pixels = static_cast<size_t>(offset_) + static_cast<size_t>(pixels_);
        const size_t need = eightBits_ ? pixels : (pixels + 7) / 8;
        size_t room = 0;
        for (const LinePiece& piece : pieces_)
            room += piece.length;
        if (lineBytes_ < need || lineBytes_ > std::min(room, kLineBuffer))
            fail(SCANERR_IO);
        machine::outp(port(kCounter), static_cast<uint8_t>(lineBytes_));
        machine::outp(port(kCounter), static_cast<uint8_t>(lineBytes_ >> 8));
        return true;
    }

    // Lines.

    void transferLine(Engine& engine)
    {
        if (colour_)
            countDown(engine);
        moveLine(engine);
        while (discard_ > 0) {
            --discard_;
            moveLine(engine);
        }
    }

    void countDown(Engine& engine)
    {
        int& left = passLines_[static_cast<size_t>(pass_)];
        --left;
        if (left == 1)
            lastLine_ = true;
        if (left > 0 || pass_ == 1)
            return;
        endPass(engine);
        --pass_;
        firstTransfer_ = true;
        if (!commandSequence(false))
            fail(SCANERR_IO);
        countDown(engine);
    }

    void endPass(Engine& /*engine*/)
    {
        if (!endPacket_) {
            if (!sendByte(kStopByte) || receiveReply() != Received::Good) {
                linkClosed_ = true;
                fail(SCANERR_TIMEOUT);
            }
        }
        endPacket_ = false;
        if (!status()) {
            linkClosed_ = true;
            fail(SCANERR_TIMEOUT);
        }
    }

    /// Steps 2 to 6 of a line: its transfers, the end packet, the card's ready state and the strobe.
    void moveLine(Engine& engine)
    {
        size_t offset = 0;
        for (const LinePiece& piece : pieces_) {
            if (offset >= lineBytes_)
                break;
            const size_t length = std::min(piece.length, lineBytes_ - offset);
            transfer(engine, piece.linear, length);
            offset += length;
        }
        if (offset < lineBytes_)
            fail(SCANERR_IO);
        lookForEndPacket();
        const uint8_t ready = waitForCard(engine, 0x03, 0x01);
        machine::outp(port(kStrobe), ready);
        waitFactor_ = 1;
        if (lastLine_) {
            lastLine_ = false;
            for (uint32_t poll = 0; poll < 10 * kUnit && !endPacket_; ++poll)
                lookForEndPacket();
        }
    }

    void transfer(Engine& engine, uint32_t linear, size_t count)
    {
        machine::outp(kDmaMask, kMaskChannel);
        machine::outp(kDmaMode, kWriteMemory);
        machine::outp(kDmaPage, static_cast<uint8_t>(linear >> 16));
        machine::outp(kDmaFlipFlop, 0);
        machine::outp(kDmaAddress, static_cast<uint8_t>(linear));
        machine::outp(kDmaAddress, static_cast<uint8_t>(linear >> 8));
        machine::outp(kDmaFlipFlop, 0);
        machine::outp(kDmaCount, static_cast<uint8_t>(count - 1));
        machine::outp(kDmaCount, static_cast<uint8_t>((count - 1) >> 8));
        machine::outp(kDmaRequest, 0x01);
        if (firstTransfer_) {
            firstTransfer_ = false;
            machine::outp(port(kStrobe), 0);
            waitForCard(engine, 0x01, 0x01);
        }
        machine::outp(kDmaMask, kUnmaskChannel);
        for (uint32_t poll = 0; poll < waitFactor_ * kUnit; ++poll) {
            if (machine::inp(kDmaStatus) & kTerminalCount)
                return;
            abortCheckInWait(engine);
        }
        stop(engine);
        fail(SCANERR_TIMEOUT);
    }

    /// Waits until the card's status, under the mask, reads `wanted`; -21 after 50 units.
    uint8_t waitForCard(Engine& engine, uint8_t mask, uint8_t wanted)
    {
        for (uint32_t poll = 0; poll < 50 * kUnit; ++poll) {
            const uint8_t status = machine::inp(port(kStatus));
            if ((status & mask) == wanted)
                return status;
            abortCheckInWait(engine);
        }
        fail(SCANERR_TIMEOUT);
    }

    void abortCheckInWait(Engine& engine)
    {
        insideWait_ = true;
        engine.abortCheck();
        insideWait_ = false;
    }

    void lookForEndPacket()
    {
        const uint8_t status = machine::inp(port(kUsart));
        if (!(status & kReceiverReady))
            return;
        if ((status & kUsartErrors) && !recoverLink())
            fail(SCANERR_IO);
        if (receiveReply() != Received::Good || reply_[4] != 'E')
            fail(SCANERR_IO);
        endPacket_ = true;
    }

    /// The raw line starts at the window's first pixel rounded down to 8: brings that pixel to the front.
    void align(std::span<uint8_t> line) const
    {
        if (eightBits_) {
            std::memmove(line.data(), line.data() + offset_, static_cast<size_t>(pixels_));
            return;
        }
        const size_t bytes = static_cast<size_t>(pixels_ + 7) / 8;
        for (size_t i = 0; i < bytes; ++i) {
            const int high = line[i] << offset_;
            const int low = offset_ > 0 && i + 1 < line.size() ? line[i + 1] >> (8 - offset_) : 0;
            line[i] = static_cast<uint8_t>(high | low);
        }
        if (pixels_ % 8 != 0)
            line[bytes - 1] &= static_cast<uint8_t>(0xFF << (8 - pixels_ % 8));
    }

    DeviceDescription description_ = describe();
    uint16_t probedPort_ = kNoCard;
    uint16_t base_ = kDefaultPort;

    bool linkClosed_ = true;
    bool endPacket_ = false;
    bool insideWait_ = false;
    bool firstTransfer_ = false;
    bool lastLine_ = false;
    uint32_t waitFactor_ = 100;
    int pass_ = 0;
    std::array<int, 4> passLines_{};
    int discard_ = 0;
    bool eightBits_ = false;
    bool colour_ = false;
    bool complement_ = false;
    uint8_t modeByte_ = 0x89;
    uint8_t resolutionCode_ = 0x10;
    uint8_t contrastCode_ = 7;
    std::array<uint8_t, 4> passCodes_{};
    int halftone_ = 0;
    std::array<int, 4> frame_{};
    int pixels_ = 0, lines_ = 0, offset_ = 0;
    size_t lineBytes_ = 0;
    std::vector<uint8_t> reply_;
    std::span<const LinePiece> pieces_;
};

} // namespace

DeviceLayer& deviceLayer()
{
    static Microtek600z layer;
    return layer;
}

} // namespace qv::scanners
