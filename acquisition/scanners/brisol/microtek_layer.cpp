/*
 * Runs a scan through a card reached by port I/O, with command packets over its USART and picture
 * lines over DMA. A scan begins in start, which settles the attributes, lets the build's prepare
 * fill in codes and frame, resets the card and sends the commands; the reply to "S" then fixes
 * lineBytes_, on which each later transfer relies. After that readRaw has the build's transferLine
 * fetch a line, usually through moveLine, and then inverts and aligns it in place. The flags
 * linkClosed_, endPacket_ and insideWait_ carry the state of the link from these steps to stop,
 * which decides by them whether the scanner still has to be told.
 */
#include "acquisition/scanners/brisol/microtek_layer.h"

#include "platform/machine/ports.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace qv::scanners {
namespace {

// Indexed by SCANATTR_DPIENTRY, so the order must match the entries of microtekEntries: entry 2,
// 150 dpi, sends 0x1A.
constexpr std::array<uint8_t, 5> kResolutionCodes{0x1F, 0x1C, 0x1A, 0x17, 0x10};
constexpr int kLevels = 14;
constexpr uint16_t kDefaultPort = 0x300;
// As a signed attribute this is -6; as a port it lies above kHighestPort, so start cannot take it
// for a usable base.
constexpr uint16_t kNoCard = 0xFFFA;
constexpr int kPieces = 2;
/// The engine has no physical address for a piece of the line buffer.
constexpr int16_t kNoAddress = -40;
constexpr uint16_t kLowestPort = 0x100, kHighestPort = 0x3F8;
// Five bytes of a reply are framing, which leaves room for a payload of 59.
constexpr size_t kReplyBuffer = 64;
// Waits are counted in polls, not in time, so their length depends on how fast a port read is.
constexpr uint32_t kUnit = 65536;

// The card's ports, from its base.
constexpr int kCounter = 0, kCounterControl = 3, kData = 4, kUsart = 5, kStatus = 12, kControl = 13,
              kControl2 = 14, kStrobe = 15;
constexpr uint8_t kTransmitReady = 0x01, kReceiverReady = 0x02, kUsartErrors = 0x38;
// The error reset is kEnableBoth with 0x10 added, so both directions stay enabled. It shares its
// value with kNak, but goes to the control port and not to the data port.
constexpr uint8_t kEnableBoth = 0x05, kErrorReset = 0x15, kMode = 0x4F, kInternalReset = 0x40;
constexpr uint8_t kAck = 0x06, kNak = 0x15, kStopByte = 0x03, kPacket = 0x5C;

// DMA channel 1.
constexpr uint16_t kDmaMask = 0x0A, kDmaMode = 0x0B, kDmaPage = 0x83, kDmaAddress = 0x02, kDmaCount = 0x03,
                   kDmaFlipFlop = 0x0C, kDmaRequest = 0x09, kDmaStatus = 0x08;
constexpr uint8_t kMaskChannel = 0x05, kUnmaskChannel = 0x01, kWriteMemory = 0x45, kTerminalCount = 0x02;

void pause()
{
    machine::idle(4);
}

} // namespace

// The codes are held as a span, so the caller's array must outlive the layer.
MicrotekLayer::MicrotekLayer(const DeviceDescription& description, Link link,
                             std::span<const uint8_t> halftoneCodes)
    : description_(description), link_(link), halftoneCodes_(halftoneCodes)
{
}

// A failed probe still leaves the default port in base_, while probedPort_ keeps the mark that
// defaults shows to the user of the attributes.
void MicrotekLayer::initialise(Engine& engine)
{
    probedPort_ = probe();
    linkClosed_ = probedPort_ == kNoCard;
    base_ = linkClosed_ ? kDefaultPort : probedPort_;
    engine.makePieces(kPieces);
}

void MicrotekLayer::defaults(Engine& engine)
{
    Attributes& a = engine.clearAttributes({11});
    a[SCANATTR_DPIENTRY] = 4;
    a[SCANATTR_SCANTYPE] = 1;
    a[SCANATTR_BWLEVEL] = 6;
    a[SCANATTR_PORT] = static_cast<int16_t>(probedPort_);
    a[SCANATTR_DEPTH] = 1;
    engine.loadExtent();
}

// Tries each base by initialising a USART there and looking at the status it then gives. The first
// match wins.
uint16_t MicrotekLayer::probe()
{
    for (uint16_t base = 0x100; base <= 0x3F0; base += 0x10) {
        // These bases get no writes at all. As 0x3F0 is among them, the last base tried is 0x3E0.
        if (base == 0x1F0 || base == 0x360 || base == 0x3B0 || base == 0x3C0 || base == 0x3D0 ||
            base == 0x3F0)
            continue;
        // The zeros bring a USART in an unknown state to where it takes a command; 0x40 then
        // resets it, so that the next byte is read as the mode and the one after as a command.
        for (const uint8_t byte : {0x00, 0x00, 0x00, 0x05, 0x40, 0x4F, 0x05}) {
            machine::outp(static_cast<uint16_t>(base + kUsart), byte);
            pause();
        }
        const uint8_t status = machine::inp(static_cast<uint16_t>(base + kUsart));
        // Both values have transmit ready set, and receiver ready and the error bits clear; they
        // differ in 0x40 alone.
        if (status == 0xC5 || status == 0x85)
            return base;
    }
    return kNoCard;
}

// Works on the attribute itself, so a check may also replace the value. Unset edges pass here and
// are filled in by window.
void MicrotekLayer::check(Engine& engine, int id)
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
        require(value >= 0 && value < static_cast<int>(kResolutionCodes.size()), SCANERR_RESOLUTION);
        // The code and the bed change together, so edges checked after this are measured against
        // the new resolution.
        resolutionCode_ = kResolutionCodes[static_cast<size_t>(value)];
        return engine.loadExtent();
    case SCANATTR_PORT:
        if (value == SCAN_UNSET)
            value = static_cast<int16_t>(kDefaultPort);
        // The range is left to start, which must still be able to tell the probe's mark from a
        // wrong port.
        base_ = static_cast<uint16_t>(value);
        return;
    case SCANATTR_HALFTONE:
        return require(value >= SCAN_UNSET && value < static_cast<int>(halftoneCodes_.size()), SCANERR_RANGE);
    case SCANATTR_DEPTH:
        // Every depth but 1 bit is a scan of 8 bits.
        if (value != 1)
            value = 0x80;
        return;
    default:
        return checkModel(engine, id);
    }
}

// Serves both as a check, with the result dropped, and as the conversion: index 6 gives code 7.
uint8_t MicrotekLayer::levelCode(const Engine& engine, int id)
{
    const int16_t index = engine.attributes()[static_cast<size_t>(id)];
    require(index >= 0 && index < kLevels, SCANERR_RANGE);
    return static_cast<uint8_t>(index + 1);
}

MicrotekLayer::Command MicrotekLayer::withWord(char letter, int value)
{
    // The low byte goes first: 4200 is 0x1068 and is sent as 68h, 10h. The length in a packet's
    // header goes the other way round.
    return {static_cast<uint8_t>(letter), static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

std::vector<MicrotekLayer::Command> MicrotekLayer::framing() const
{
    Command frame{'F'};
    for (const int edge : frame_) {
        frame.push_back(static_cast<uint8_t>(edge));
        frame.push_back(static_cast<uint8_t>(edge >> 8));
    }
    return {{'X'}, withWord('L', 4200), frame};
}

void MicrotekLayer::appendHalftone(std::vector<Command>& commands) const
{
    // Relies on settleHalftone having checked the index. For the MSF-300G, index 1 sends "H" 0 and
    // "G" 10, while the code stored at index 0 is not sent.
    if (halftone_ == 0) {
        commands.push_back(withByte('T', 0));
        return;
    }
    commands.push_back(withByte('H', 0));
    commands.push_back(withByte('G', halftoneCodes_[static_cast<size_t>(halftone_)]));
}

void MicrotekLayer::settleHalftone(Engine& engine)
{
    int16_t& halftone = engine.attribute(SCANATTR_HALFTONE);
    // The 0 is written back to the attribute, so later readers of it see the mode that the scan
    // uses.
    if (halftone == SCAN_UNSET)
        halftone = 0;
    check(engine, SCANATTR_HALFTONE);
    halftone_ = halftone;
}

// The order matters: the port is settled before any port is touched, the resolution before the
// window is measured, and the depth before the card is reset, since the reset writes the width.
void MicrotekLayer::start(Engine& engine)
{
    insideWait_ = false;
    endPacket_ = false;
    check(engine, SCANATTR_PORT);
    // Only a base where the card can sit is touched, by the start or by the stop after it: others would
    // reach the DMA and interrupt controllers. The probe's mark for no card answers as a silent card does.
    linkClosed_ = true;
    require(base_ >= kLowestPort && base_ <= kHighestPort,
            base_ == kNoCard ? SCANERR_NODEVICE : SCANERR_RANGE);
    linkClosed_ = false;
    // The first line may take 100 units of polls; moveLine lowers this to 1 once a line has come.
    waitFactor_ = 100;
    firstTransfer_ = true;
    check(engine, SCANATTR_SCANTYPE);
    check(engine, SCANATTR_DPIENTRY);
    check(engine, SCANATTR_DEPTH);
    eightBits_ = engine.attribute(SCANATTR_DEPTH) != 1;
    engine.chooseMode();
    engine.scaleUnits();
    window(engine);
    prepare(engine);
    const Attributes& a = engine.attributes();
    // The raw polarity differs by depth: at 8 bits a line is inverted when NEGATIVE is 1, at 1 bit
    // when it is 0.
    complement_ = eightBits_ ? a[SCANATTR_NEGATIVE] == 1 : a[SCANATTR_NEGATIVE] == 0;
    engine.buildLevels();
    pieces_ = engine.pieces();
    // Without the linear addresses of the pieces the card would write wherever its channel points.
    require(!pieces_.empty(), kNoAddress);
    resetCard();
    modeByte_ = eightBits_ ? 0xC9 : 0x89;
    lineRoom_ = 0;
    for (const LinePiece& piece : pieces_)
        lineRoom_ += piece.length;
    // The smaller of the two bounds is what startScanning holds the scanner's line length to, so
    // that DMA stays within both the pieces and the buffer.
    lineRoom_ = std::min(lineRoom_, engine.lineBuffer().size());
    if (!commandSequence(true))
        fail(linkClosed_ ? SCANERR_NODEVICE : SCANERR_IO);
    // The engine is given the window's bytes, not lineBytes_, because align moves the window to
    // the front of a longer raw line.
    const size_t delivered = static_cast<size_t>(Engine::channelBytes(engine.mode(), pixels_));
    engine.setRawLine({delivered, delivered});
}

void MicrotekLayer::window(Engine& engine)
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
    // Both edges are inclusive: with left and right unset on a bed of 2536 pixels they become 0
    // and 2535, which gives 2536 pixels.
    pixels_ = a[SCANATTR_RIGHT] - a[SCANATTR_LEFT] + 1;
    lines_ = a[SCANATTR_BOTTOM] - a[SCANATTR_TOP] + 1;
    require(pixels_ > 0, SCANERR_HORIZONTAL);
    require(lines_ > 0, SCANERR_VERTICAL);
    engine.setWindow(pixels_, lines_);
    require(engine.previewExtent().first >= 0 && engine.previewExtent().second >= 0, SCANERR_HORIZONTAL);
}

void MicrotekLayer::readRaw(Engine& engine)
{
    engine.abortCheck();
    transferLine(engine);
    std::span<uint8_t> line = engine.lineBuffer().first(lineBytes_);
    // Inverting comes before align; the other way round, the padding bits that align clears would
    // turn to ones.
    if (complement_)
        for (uint8_t& byte : line)
            byte = static_cast<uint8_t>(~byte);
    align(line);
}

// Closing the link first makes a second call do nothing, as when transfer stops the scan and the
// failure leads to another stop. After an end packet nothing is sent. An abort from within a wait
// skips the look for a waiting byte and goes straight to the stop byte.
void MicrotekLayer::stop(Engine& /*engine*/)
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

// The card and its USART.

void MicrotekLayer::resetCard()
{
    machine::inp(port(2));
    machine::inp(port(6));
    machine::inp(port(kUsart));
    machine::outp(port(kCounterControl), 0x34);
    // The same reset, mode and command order as in probe. The reads before and after it drop what
    // the card still held.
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

bool MicrotekLayer::sendByte(uint8_t byte) const
{
    // At most 6,553,600 polls. An error bit ends the send without being cleared here, and the
    // caller cannot tell it from a timeout.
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

MicrotekLayer::Received MicrotekLayer::receiveByte(uint8_t& byte) const
{
    for (uint32_t poll = 0; poll < 50 * kUnit; ++poll) {
        const uint8_t status = machine::inp(port(kUsart));
        // Errors are tested before the ready bit, so a damaged byte is not passed on. Failed and
        // TimedOut are kept apart because receiveReply answers the first and gives up on the
        // second.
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

/// Whether a byte waits on the link at a stop, which then ends after the reply that the build takes.
bool MicrotekLayer::byteWaits()
{
    for (int poll = 0; poll < 256; ++poll) {
        const uint8_t status = machine::inp(port(kUsart));
        const bool error = (status & kUsartErrors) != 0;
        if (!error && !(status & kReceiverReady))
            continue;
        // After an error the negative acknowledgement asks for the packet again, so the reply is
        // taken whatever the build's link says.
        if (error ? recoverLink() : link_.stopTakesWaitingReply)
            receiveReply();
        return true;
    }
    return false;
}

/// After a receive error: the error reset, the byte, and a negative acknowledgement.
bool MicrotekLayer::recoverLink() const
{
    machine::idle(2 * kUnit);
    machine::outp(port(kUsart), kErrorReset);
    uint8_t byte = 0;
    // The result does not matter, since the whole packet is about to be refused.
    receiveByte(byte);
    return sendByte(kNak);
}

// Packets.

bool MicrotekLayer::sendPacket(const Command& payload, bool status)
{
    std::vector<uint8_t> bytes{kPacket, modeByte_, static_cast<uint8_t>(payload.size() >> 8),
                               static_cast<uint8_t>(payload.size())};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    // The sum makes all bytes after the leading 5Ch add up to 0 modulo 256. At 1 bit "!" goes out
    // as 5C 89 00 01 21 55, as 89h + 01h + 21h is ABh.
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
        // A negative acknowledgement leads to the second try; an answer that is neither kind ends
        // the exchange.
        if (answer != kNak)
            return false;
    }
    return false;
}

/// Reads one packet's bytes into the reply buffer, without acknowledging it.
MicrotekLayer::Received MicrotekLayer::readPacket()
{
    reply_.clear();
    uint8_t byte = 0;
    // The length is known after four bytes, so reading starts with the smallest packet and then
    // corrects itself: a payload of 3 bytes makes need 8.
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

bool MicrotekLayer::sumsToZero() const
{
    // Needs a reply that readPacket finished, which has at least 5 bytes. The uint8_t total wraps,
    // and the leading byte is left out as in sendPacket.
    return std::accumulate(reply_.begin() + 1, reply_.end(), uint8_t{0}) == 0;
}

/// A reply packet, acknowledged; bad sums and receive errors are answered with 15h while tries are left.
MicrotekLayer::Received MicrotekLayer::receiveReply()
{
    for (int attempt = 0; attempt < link_.replyTries; ++attempt) {
        const Received got = readPacket();
        if (got == Received::TimedOut)
            return got;
        if (got == Received::Failed) {
            if (link_.idleBeforeNak)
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
bool MicrotekLayer::status()
{
    const machine::SavedInterrupts saved;
    machine::disableInterrupts();
    bool sent = false;
    for (int attempt = 0; attempt < 2 && !sent; ++attempt)
        sent = sendPacket({'!'}, true);
    if (!sent) {
        // Makes start report a missing device and keeps stop from sending to it.
        linkClosed_ = true;
        return false;
    }
    return receiveReply() == Received::Good;
}

bool MicrotekLayer::commandSequence(bool withStatus)
{
    if (withStatus && !status())
        return false;
    for (const Command& command : commands())
        if (!sendPacket(command, false))
            return false;
    return startScanning();
}

bool MicrotekLayer::startScanning()
{
    {
        const machine::SavedInterrupts saved;
        machine::disableInterrupts();
        if (!sendPacket({'S'}, false))
            return false;
        // A packet that fails is read once more without a negative acknowledgement, unlike in
        // receiveReply.
        Received got = readPacket();
        if (got != Received::Good)
            got = readPacket();
        if (got != Received::Good)
            return false;
    }
    // The sum is judged before the acknowledgement goes out, the contents after it. Eight bytes
    // are the five of framing, "W" and the two of the count.
    if (!sumsToZero() || !sendByte(kAck) || reply_.size() < 8 || reply_[4] != 'W')
        return false;
    lineBytes_ = static_cast<size_t>(reply_[5] | reply_[6] << 8);
    // The line must hold the window from the raw line's first pixel, and fit the buffer.
    const auto pixels = static_cast<size_t>(offset_) + static_cast<size_t>(pixels_);
    // At 1 bit the need is rounded up to whole bytes: offset 3 and 100 pixels make 103 bits, so 13
    // bytes.
    const size_t need = eightBits_ ? pixels : (pixels + 7) / 8;
    if (lineBytes_ < need || lineBytes_ > lineRoom_)
        fail(SCANERR_IO);
    machine::outp(port(kCounter), static_cast<uint8_t>(lineBytes_));
    machine::outp(port(kCounter), static_cast<uint8_t>(lineBytes_ >> 8));
    return true;
}

// Lines.

void MicrotekLayer::moveLine(Engine& engine)
{
    size_t offset = 0;
    for (const LinePiece& piece : pieces_) {
        if (offset >= lineBytes_)
            break;
        // A line may span pieces: 2536 bytes over pieces of 2000 and 582 go as 2000 and then 536.
        const size_t length = std::min(piece.length, lineBytes_ - offset);
        transfer(engine, piece.linear, length);
        offset += length;
    }
    if (offset < lineBytes_)
        fail(SCANERR_IO);
    lookForEndPacket();
    // Ready means bit 0 set and bit 1 clear. The whole status read is what the strobe gets.
    const uint8_t ready = waitForCard(engine, 0x03, 0x01);
    machine::outp(port(kStrobe), ready);
    waitFactor_ = 1;
}

void MicrotekLayer::transfer(Engine& engine, uint32_t linear, size_t count)
{
    // The channel stays masked while its registers change. Clearing the flip-flop before each pair
    // makes the low byte go first, and the count register takes one less than the bytes: 2536 is
    // written as E7h, 09h. The address does not carry into the page, so a piece must lie within
    // one 64K page.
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
    // Later lines were already released by the strobe at the end of moveLine; the first has no
    // line before it to do so.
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
uint8_t MicrotekLayer::waitForCard(Engine& engine, uint8_t mask, uint8_t wanted)
{
    for (uint32_t poll = 0; poll < 50 * kUnit; ++poll) {
        const uint8_t status = machine::inp(port(kStatus));
        if ((status & mask) == wanted)
            return status;
        abortCheckInWait(engine);
    }
    fail(SCANERR_TIMEOUT);
}

void MicrotekLayer::abortCheckInWait(Engine& engine)
{
    // If abortCheck leaves by an exception, the flag stays set, and stop sees that the abort came
    // in the middle of a wait.
    insideWait_ = true;
    engine.abortCheck();
    insideWait_ = false;
}

void MicrotekLayer::lookForEndPacket()
{
    const uint8_t status = machine::inp(port(kUsart));
    if (!(status & kReceiverReady))
        return;
    if ((status & kUsartErrors) && !recoverLink())
        fail(SCANERR_IO);
    // A good reply has at least 5 bytes, so index 4 can be read. Any packet other than "E" between
    // lines fails the scan.
    if (receiveReply() != Received::Good || reply_[4] != 'E')
        fail(SCANERR_IO);
    endPacket_ = true;
}

/// Brings the window's first pixel to the front of the raw line and clears what lies past its last one.
void MicrotekLayer::align(std::span<uint8_t> line) const
{
    if (eightBits_) {
        std::memmove(line.data(), line.data() + offset_, static_cast<size_t>(pixels_));
        return;
    }
    const size_t bytes = static_cast<size_t>(pixels_ + 7) / 8;
    // Runs forward in place, since each byte needs the next one unshifted: with offset 3 it takes
    // its own low 5 bits and the next byte's top 3. The offset must stay below 8 here.
    for (size_t i = 0; i < bytes; ++i) {
        const int high = line[i] << offset_;
        const int low = offset_ > 0 && i + 1 < line.size() ? line[i + 1] >> (8 - offset_) : 0;
        line[i] = static_cast<uint8_t>(high | low);
    }
    // With 100 pixels, 4 bits of the last byte are used and the mask is F0h.
    if (pixels_ % 8 != 0)
        line[bytes - 1] &= static_cast<uint8_t>(0xFF << (8 - pixels_ % 8));
}

} // namespace qv::scanners
