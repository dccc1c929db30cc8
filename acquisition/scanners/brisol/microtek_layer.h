// What Brisol's builds share: a scanner of Microtek's behind Microtek's card, whose USART carries the
// checksummed command packets and whose lines come by DMA channel 1, one line a transfer.
//
// A scan: the card reset, "!" (status) and its reply, the build's commands, and "S", whose reply "W" gives
// the bytes of a line, which the card's counter then cuts each line to; then the lines, each released by
// the strobe once the card is ready for it, until the scanner's end packet or a stop. A build says what it
// checks, which commands it sends and how its lines are counted.
#pragma once

#include "acquisition/scanners/framework/engine.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qv::scanners {

class MicrotekLayer : public DeviceLayer {
public:
    const DeviceDescription& description() const override { return description_; }
    void initialise(Engine& engine) override;
    /// What both scanners start from: the whole bed at 300 dpi, gray at 1 bit, threshold index 6, the card
    /// where the probe found it.
    void defaults(Engine& engine) override;
    void check(Engine& engine, int id) final;
    void start(Engine& engine) override;
    void readRaw(Engine& engine) final;
    void stop(Engine& engine) final;
    void shutdown(Engine& engine) override { engine.releasePieces(); }

protected:
    enum class Received { Good, TimedOut, Failed };

    /// How a build's link differs: the tries of a reply and whether a receive error idles before its 15h,
    /// and whether a stop that finds a byte waiting takes the reply that it begins.
    struct Link {
        int replyTries;
        bool idleBeforeNak;
        bool stopTakesWaitingReply;
    };

    using Command = std::vector<uint8_t>;

    /// `halftoneCodes` are the codes of "G" by halftone index; index 0 is none, the threshold mode.
    MicrotekLayer(const DeviceDescription& description, Link link, std::span<const uint8_t> halftoneCodes);
    ~MicrotekLayer() = default;

    /// The checks of the attributes that only the build knows: scan type and levels.
    virtual void checkModel(Engine& engine, int id) = 0;
    /// After the window: the codes, the frame and the build's own scan state.
    virtual void prepare(Engine& engine) = 0;
    /// The commands between "!" and "S" of one pass.
    virtual std::vector<Command> commands() const = 0;
    /// One raw line into the start of the engine's line buffer.
    virtual void transferLine(Engine& engine) = 0;

    /// The level code of an index attribute; -39 outside 0 to 13.
    static uint8_t levelCode(const Engine& engine, int id);
    static Command withByte(char letter, uint8_t value) { return {static_cast<uint8_t>(letter), value}; }
    static Command withWord(char letter, int value);
    /// "X", "L" with the bed's 4200 lines, and "F" with the frame's four edges in 1/300 inch: how the
    /// commands of every pass begin.
    std::vector<Command> framing() const;
    /// "H" and "G" with the halftone's code, or "T" for the threshold mode.
    void appendHalftone(std::vector<Command>& commands) const;
    /// Takes the scan's halftone: an unset one is none.
    void settleHalftone(Engine& engine);

    /// "!" with its reply when asked for, the build's commands and "S"; false when an exchange failed.
    bool commandSequence(bool withStatus);
    /// Steps of a line: its transfers, the end packet, the card's ready state and the strobe.
    void moveLine(Engine& engine);
    void lookForEndPacket();
    bool status();
    Received receiveReply();
    bool sendByte(uint8_t byte) const;

    bool linkClosed_ = true;
    bool endPacket_ = false;
    bool firstTransfer_ = false;
    bool eightBits_ = false;
    bool complement_ = false;
    uint8_t resolutionCode_ = 0x10;
    int pixels_ = 0, lines_ = 0;
    /// Pixels of the raw line before the window's first one.
    int offset_ = 0;
    std::array<int, 4> frame_{};
    int halftone_ = 0;

private:
    uint16_t port(int offset) const { return static_cast<uint16_t>(base_ + offset); }
    static uint16_t probe();
    void window(Engine& engine);
    void resetCard();
    Received receiveByte(uint8_t& byte) const;
    bool byteWaits();
    bool recoverLink() const;
    bool sendPacket(const Command& payload, bool status);
    Received readPacket();
    bool sumsToZero() const;
    bool startScanning();
    void transfer(Engine& engine, uint32_t linear, size_t count);
    uint8_t waitForCard(Engine& engine, uint8_t mask, uint8_t wanted);
    void abortCheckInWait(Engine& engine);
    void align(std::span<uint8_t> line) const;

    DeviceDescription description_;
    Link link_;
    std::span<const uint8_t> halftoneCodes_;
    uint16_t probedPort_ = 0;
    uint16_t base_ = 0;
    bool insideWait_ = false;
    uint32_t waitFactor_ = 100;
    uint8_t modeByte_ = 0x89;
    size_t lineBytes_ = 0;
    /// Bytes of the line buffer that the pieces cover.
    size_t lineRoom_ = 0;
    std::vector<uint8_t> reply_;
    std::span<const LinePiece> pieces_;
};

/// The five entries of both scanners, 75 to 300 dpi, with the scan types that the scanner offers.
constexpr std::array<ScanCapsEntry, 5> microtekEntries(int16_t scanTypes)
{
    return {{
        {0, scanTypes, 637, 1050, 75, 75, 0x81},
        {1, scanTypes, 1020, 1680, 120, 120, 0x81},
        {2, scanTypes, 1275, 2100, 150, 150, 0x81},
        {3, scanTypes, 1700, 2800, 200, 200, 0x81},
        {4, scanTypes, 2536, 4200, 300, 300, 0x81},
    }};
}

} // namespace qv::scanners
