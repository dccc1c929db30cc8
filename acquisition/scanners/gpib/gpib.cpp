/*
 * Moves commands and data between the computer and the scanner by polling the chip's status and,
 * for input, by programming a system DMA channel. configure selects the ports, card and addresses
 * that the other operations rely on, so it comes first, and resetChip then clears the state kept
 * from earlier work. receiveData cuts a request at the DMA pieces and hands each part to the
 * narrow or wide transfer. Reading a chip status register clears it, so the bits seen are gathered
 * in collected1_ and collected2_, from which status_ is built. A pending holdoff carries over from
 * one transfer to the next.
 */
#include "acquisition/scanners/gpib/gpib.h"

#include "platform/machine/bios.h"
#include "platform/machine/ports.h"

#include <algorithm>
#include <array>

namespace qv::scanners {
namespace {

// These four are bits of Status1; the two on the next line are bits of Status2.
constexpr uint8_t kDataIn = 0x01, kDataOutReady = 0x02, kErrorBit = 0x04, kEndBit = 0x10;
constexpr uint8_t kCommandOutReady = 0x08, kServiceBit = 0x40;
constexpr uint8_t kDmaInput = 0x10;
constexpr uint32_t kTicksPerSecond = 18;
constexpr uint32_t kRecovery = 2;
constexpr uint32_t kPause = 65536;

/// The system DMA controller's ports of one channel.
struct DmaPorts {
    uint16_t address, count, page, status, mask, mode, flipFlop;
};

// Channels 0 to 3 are on the byte-wide controller and 4 to 7 on the word-wide one, whose ports lie
// two apart. Channel 1 gives address 0x02, count 0x03 and page 0x83; channel 5 gives 0xC4, 0xC6
// and 0x8B.
DmaPorts dmaPorts(int channel)
{
    constexpr std::array<uint16_t, 8> kPages{0x87, 0x83, 0x81, 0x82, 0x8F, 0x8B, 0x89, 0x8A};
    const int local = channel % 4;
    if (channel < 4) {
        const auto address = static_cast<uint16_t>(local * 2);
        return {address,
                static_cast<uint16_t>(address + 1),
                kPages[static_cast<size_t>(channel)],
                0x08,
                0x0A,
                0x0B,
                0x0C};
    }
    const auto address = static_cast<uint16_t>(0xC0 + local * 4);
    return {
        address, static_cast<uint16_t>(address + 2), kPages[static_cast<size_t>(channel)], 0xD0, 0xD4, 0xD6,
        0xD8};
}

void port(uint16_t number, uint8_t value)
{
    machine::outp(number, value);
    machine::idle(kRecovery);
}

uint8_t port(uint16_t number)
{
    const uint8_t value = machine::inp(number);
    machine::idle(kRecovery);
    return value;
}

} // namespace

void GpibTransport::configure(Engine& engine, uint16_t base, int dmaChannel, int address)
{
    // The pointer is kept, so the engine must outlive its use by this transport.
    engine_ = &engine;
    if (base < 0x100 || base > 0x3F8)
        fail(SCANERR_RANGE);
    if (dmaChannel < 0 || dmaChannel > 7 || dmaChannel == 4)
        fail(SCANERR_RANGE);
    if (address < 0 || address > 30)
        fail(SCANERR_RANGE);
    // Nothing but the engine pointer changes until the three range checks have passed. The scanner
    // address 1 gives the talk code 0x41 and the listen code 0x21; the limit of 30 keeps both
    // clear of the untalk and unlisten codes.
    base_ = base;
    channel_ = dmaChannel;
    talk_ = static_cast<uint8_t>(gpib::kMyTalkAddress + address);
    listen_ = static_cast<uint8_t>(gpib::kMyListenAddress + address);
}

uint8_t GpibTransport::read(int chipRegister)
{
    // With the base 0x220, register 2 is at 0x222 on the 8-bit card and at 0x224 on the 16-bit
    // card.
    return port(static_cast<uint16_t>(base_ + chipRegister * (wideCard() ? 2 : 1)));
}

void GpibTransport::write(int chipRegister, uint8_t value)
{
    port(static_cast<uint16_t>(base_ + chipRegister * (wideCard() ? 2 : 1)), value);
}

void GpibTransport::cardWrite(int offset, uint8_t value)
{
    port(static_cast<uint16_t>(base_ + offset), value);
}

void GpibTransport::resetChip(bool powerOn)
{
    auxiliary(0x02);
    read(AuxiliaryMode);
    // These reads discard status bits left from before the reset.
    read(Status1);
    read(Status2);
    holdoffPending_ = false;
    write(Mask1, 0);
    write(Mask2, 0);
    write(SerialPollMode, 0);
    write(Address, 0);
    write(Address, 0xE0);
    write(AddressMode, 0x31);
    write(EndOfString, 0);
    for (const uint8_t command : {0x16, 0x28, 0x70, 0x80})
        auxiliary(command);
    if (wideCard()) {
        auxiliary(0xA0);
        auxiliary(0xA4);
    } else {
        auxiliary(0xA8);
    }
    auxiliary(0xC0);
    if (powerOn)
        auxiliary(0x00);
    if (wideCard())
        cardWrite(0x1C, 3);
    moved_ = 0;
    // A status left by the failure of an earlier scan says nothing about this one.
    status_ = 0;
    serviceRequestSeen_ = false;
    checkServiceRequest();
}

void GpibTransport::interfaceClear()
{
    if (wideCard())
        cardWrite(0x1C, 3);
    auxiliary(0x1E);
    const uint32_t until = machine::biosTime().ticks + 5;
    // The signal is held for about a quarter of a second. The limit on turns ends the loop even if
    // the tick count stands still.
    for (uint32_t turns = 0; machine::biosTime().ticks < until && turns < 1'000'000; ++turns)
        machine::idle(kRecovery);
    auxiliary(0x16);
    checkServiceRequest();
}

void GpibTransport::remoteEnable(bool on)
{
    if (wideCard())
        cardWrite(0x1C, 3);
    auxiliary(on ? 0x1F : 0x17);
    checkServiceRequest();
}

void GpibTransport::standby()
{
    auxiliary(0x10);
}

// Keeps a service request that this read would otherwise consume. The flag stays set until
// serialPoll or resetChip clears it.
void GpibTransport::checkServiceRequest()
{
    if (read(Status2) & kServiceBit)
        serviceRequestSeen_ = true;
}

void GpibTransport::arm()
{
    // At 30 seconds this is 540 ticks from now.
    deadline_ = machine::biosTime().ticks + static_cast<uint32_t>(timeoutSeconds_) * kTicksPerSecond;
}

bool GpibTransport::expired() const
{
    return machine::biosTime().ticks >= deadline_;
}

// The caller arms the deadline and clears the collected bits first. The status is read before the
// deadline is tested, so a bit that is already set is found even when the time is up.
bool GpibTransport::waitFor(int chipRegister, uint8_t bit)
{
    for (;;) {
        const uint8_t value = read(chipRegister);
        (chipRegister == Status1 ? collected1_ : collected2_) |= value;
        if (value & bit)
            return true;
        if (expired())
            return false;
    }
}

void GpibTransport::sendCommands(std::span<const uint8_t> bytes)
{
    auxiliary(0x11);
    moved_ = 0;
    write(Mask1, 0);
    write(Mask2, 0);
    read(Status1);
    if (wideCard())
        cardWrite(0x1C, 0x10);
    collected2_ = 0;
    for (const uint8_t byte : bytes) {
        // The deadline starts afresh for each byte, so the time-out limits one byte and not the
        // whole sequence.
        arm();
        if (!waitFor(Status2, kCommandOutReady))
            fail(SCANERR_TIMEOUT);
        write(DataOut, byte);
    }
    status_ = collected2_ & kServiceBit ? gpib::kServiceRequest : 0;
    if (read(Status1) & kErrorBit)
        status_ |= gpib::kError;
    moved_ = bytes.size();
}

void GpibTransport::sendData(std::span<const uint8_t> bytes)
{
    // An empty span leaves status_ and moved_ as the previous operation set them.
    if (bytes.empty())
        return;
    auxiliary(0x10);
    collected1_ = 0;
    const auto wait = [&] {
        arm();
        if (waitFor(Status1, kDataOutReady))
            return;
        // An error bit seen while waiting takes precedence over the time-out. status_ is set
        // before fail leaves, so it can still be read afterwards.
        status_ = collected1_ & kErrorBit ? gpib::kError : gpib::kTimedOut;
        fail(collected1_ & kErrorBit ? SCANERR_IO : SCANERR_TIMEOUT);
    };
    for (const uint8_t byte : bytes.first(bytes.size() - 1)) {
        wait();
        write(DataOut, byte);
    }
    wait();
    // This command makes the next byte carry EOI, so it must come directly before the last one is
    // written.
    auxiliary(0x06);
    write(DataOut, bytes.back());
    // Waits until the chip is ready for output again, which shows that the last byte has gone out.
    wait();
    status_ = collected1_ & kErrorBit ? gpib::kError : 0;
    if (read(Status2) & kServiceBit)
        status_ |= gpib::kServiceRequest;
    moved_ = bytes.size();
}

// Lets the scanner go on after a transfer that ended with the handshake held. Without it, the next
// byte could not arrive.
void GpibTransport::releaseHoldoff()
{
    if (!holdoffPending_)
        return;
    auxiliary(0x03);
    holdoffPending_ = false;
}

void GpibTransport::receiveData(size_t offset, size_t count)
{
    status_ = 0;
    moved_ = 0;
    collected1_ = 0;
    if (count > 0) {
        auxiliary(0x10);
        const std::span<const LinePiece> pieces = engine_->pieces();
        while (moved_ < count) {
            const auto piece = std::ranges::find_if(pieces, [&](const LinePiece& candidate) {
                return offset >= candidate.offset && offset < candidate.offset + candidate.length;
            });
            // offset and moved_ advance together, so the sum is the end of the whole request and
            // is compared with the buffer on every turn.
            if (piece == pieces.end() || offset + (count - moved_) > engine_->lineBuffer().size()) {
                status_ = gpib::kError;
                return;
            }
            // With a piece covering 0 to 3999, a request for 2000 bytes at offset 3000 takes 1000
            // bytes here and the rest from the next piece.
            const size_t length = std::min(count - moved_, piece->offset + piece->length - offset);
            const uint32_t linear = piece->linear + static_cast<uint32_t>(offset - piece->offset);
            const std::optional<size_t> moved =
                wideCard() ? transferWide(linear, length) : transferNarrow(linear, offset, length);
            if (!moved) {
                // Bytes of the part that timed out are not counted in moved_.
                status_ = gpib::kTimedOut;
                return;
            }
            moved_ += *moved;
            offset += *moved;
            if (collected1_ & (kEndBit | kErrorBit))
                break;
        }
    }
    if (collected1_ & kEndBit)
        status_ |= gpib::kEnd;
    if (collected1_ & kErrorBit)
        status_ |= gpib::kError;
    if (read(Status2) & kServiceBit) {
        status_ |= gpib::kServiceRequest;
        serviceRequestSeen_ = true;
    }
}

// DMA brings in all but the last byte, which is read by hand after the auxiliary command that has
// to precede it. A length of 1 uses no DMA.
std::optional<size_t> GpibTransport::transferNarrow(uint32_t linear, size_t offset, size_t length)
{
    releaseHoldoff();
    if (length > 1) {
        programDma(linear, length - 1);
        write(Mask2, kDmaInput);
        auxiliary(0x82);
        unmaskChannel();
        if (!waitDma())
            return std::nullopt;
        // An END inside the DMA part ends the transfer there, unless it came with the byte that waits to be
        // read by hand: no other byte will follow it.
        if (collected1_ & (kEndBit | kErrorBit)) {
            const size_t remaining = dmaRemaining();
            const uint8_t status = read(Status1);
            collected1_ |= status;
            // Of 100 bytes, DMA is given 99. If END comes after 40, 59 remain and the result is
            // 40. If none remain and a byte is waiting, END belongs to that byte and the code goes
            // on to read it.
            if (remaining > 0 || !(status & kDataIn))
                return length - 1 - remaining;
        }
    }
    arm();
    if (!waitFor(Status1, kDataIn))
        return std::nullopt;
    auxiliary(0x81);
    engine_->lineBuffer()[offset + length - 1] = read(DataIn);
    holdoffPending_ = true;
    return length;
}

std::optional<size_t> GpibTransport::transferWide(uint32_t linear, size_t length)
{
    write(Mask1, 0);
    write(Mask2, 0);
    cardWrite(0x1A, 0);
    collected2_ |= read(Status2);
    releaseHoldoff();
    cardWrite(0x1C, 0x10);
    auxiliary(0x82);
    cardWrite(0x10, 0x69);
    cardWrite(0x1A, 0x81);
    // The card takes the byte count negated, low byte first: 100 becomes 0xFF9C, sent as 0x9C and
    // then 0xFF.
    const auto negative = static_cast<uint16_t>(-static_cast<int32_t>(length));
    cardWrite(0x14, static_cast<uint8_t>(negative));
    cardWrite(0x16, static_cast<uint8_t>(negative >> 8));
    cardWrite(5, 1);
    // An odd count ends in a whole word: its second byte lands in the line buffer's spare byte.
    const size_t words = (length + 1) / 2;
    programDma(linear, words);
    cardWrite(0x1C, 4);
    write(Mask1, kDmaInput);
    write(Mask2, kDmaInput);
    if (!waitDma())
        return std::nullopt;
    cardWrite(5, 0);
    cardWrite(0x1C, 8);
    auxiliary(0x81);
    holdoffPending_ = true;
    if (collected1_ & (kEndBit | kErrorBit))
        return std::min(length, words * 2 - dmaRemaining());
    return length;
}

// The count is in bytes on the 8-bit card and in words on the 16-bit card, and must be at least 1,
// because the controller is given one less and 0 would wrap to 0xFFFF.
void GpibTransport::programDma(uint32_t linear, size_t count)
{
    const DmaPorts ports = dmaPorts(channel_);
    const uint8_t terminal = static_cast<uint8_t>(1 << (channel_ % 4));
    // Reading the controller's status clears its terminal count bits, so this read drops a stale
    // one and the next shows whether the bit stays clear.
    port(ports.status);
    if (port(ports.status) & terminal)
        fail(SCANERR_IO);
    maskChannel();
    const auto local = static_cast<uint8_t>(channel_ % 4);
    port(ports.mode, static_cast<uint8_t>((wideCard() ? 0x04 : 0x44) + local));
    port(ports.page, static_cast<uint8_t>(linear >> 16));
    // Resets the byte pointer so that the next write is taken as a low byte.
    port(ports.flipFlop, 0);
    // The word-wide controller takes a word address: linear 0x23456 gives page 0x02 and address
    // 0x1A2B, where the 8-bit card would use 0x3456.
    const uint32_t address = wideCard() ? (linear >> 1) & 0xFFFF : linear & 0xFFFF;
    port(ports.address, static_cast<uint8_t>(address));
    port(ports.address, static_cast<uint8_t>(address >> 8));
    const auto last = static_cast<uint16_t>(count - 1);
    port(ports.count, static_cast<uint8_t>(last));
    port(ports.count, static_cast<uint8_t>(last >> 8));
    // The narrow transfer opens the channel itself, after it has set up the chip.
    if (wideCard())
        unmaskChannel();
}

bool GpibTransport::waitDma()
{
    const DmaPorts ports = dmaPorts(channel_);
    const uint8_t terminal = static_cast<uint8_t>(1 << (channel_ % 4));
    arm();
    bool done = false;
    for (;;) {
        // The read clears the bit, so its value is kept for the test below. Channel 5 is bit 0x02
        // of its controller.
        const bool counted = (port(ports.status) & terminal) != 0;
        if (counted)
            machine::idle(kPause);
        const uint8_t status = read(Status1);
        collected1_ |= status;
        if (counted || (status & (kEndBit | kErrorBit))) {
            done = true;
            break;
        }
        if (expired())
            break;
    }
    // The channel is closed on success and on time-out alike, so no further byte reaches memory
    // and the count stands still for dmaRemaining.
    maskChannel();
    return done;
}

size_t GpibTransport::dmaRemaining()
{
    const DmaPorts ports = dmaPorts(channel_);
    port(ports.flipFlop, 0);
    const uint8_t low = port(ports.count);
    const uint8_t high = port(ports.count);
    // The register holds one less than what is left: 58 means 59. After the last transfer it reads
    // 0xFFFF, and the sum wraps to 0 in 16 bits.
    const auto remaining = static_cast<uint16_t>((low | high << 8) + 1);
    return size_t{remaining} * (wideCard() ? 2 : 1);
}

void GpibTransport::maskChannel()
{
    // Adding 4 sets the mask bit: channel 6 is closed with 0x06 and opened with 0x02.
    port(dmaPorts(channel_).mask, static_cast<uint8_t>(channel_ % 4 + 4));
}

void GpibTransport::unmaskChannel()
{
    port(dmaPorts(channel_).mask, static_cast<uint8_t>(channel_ % 4));
}

bool GpibTransport::waitServiceRequest()
{
    arm();
    for (;;) {
        // The flag is tested first, because an earlier status read may already have consumed the
        // request.
        if (serviceRequestSeen_ || (read(Status2) & kServiceBit))
            return true;
        if (expired())
            return false;
    }
}

uint8_t GpibTransport::serialPoll()
{
    // Cleared before the poll, so that a request noticed earlier is not reported again.
    serviceRequestSeen_ = false;
    uint8_t answer = 0;
    sendCommands(std::array{gpib::kUnlisten, gpib::kSerialPollEnable, talk_, gpib::kMyListenAddress});
    if (status_ & gpib::kError)
        fail(SCANERR_IO);
    // A holdoff left by the last data transfer would keep the status byte from coming in.
    releaseHoldoff();
    auxiliary(0x10);
    arm();
    collected1_ = 0;
    if (waitFor(Status1, kDataIn))
        answer = read(DataIn);
    auxiliary(0x11);
    // Sent even when no answer came, so that the scanner leaves serial poll mode. It ends with the
    // scanner as listener and the computer as talker.
    sendCommands(std::array{gpib::kSerialPollDisable, gpib::kUntalk, listen_, gpib::kMyTalkAddress});
    if (status_ & gpib::kError)
        fail(SCANERR_IO);
    return answer;
}

void GpibTransport::addressScannerToListen()
{
    // Clears the earlier talker and listeners first, so that the scanner is the one device
    // addressed to take what follows.
    sendCommands(std::array{gpib::kUnlisten, gpib::kUntalk});
    if (status_ & gpib::kError)
        fail(SCANERR_IO);
    sendCommands(std::array{gpib::kMyTalkAddress, listen_});
    if (status_ & gpib::kError)
        fail(SCANERR_IO);
}

} // namespace qv::scanners
