/*
 * Simulates the card between a driver's ports and the scanner on its cable: in() and out() decode
 * the offset from base_ and lead to two separate paths. Command bytes leave through transmit() and
 * come back through send(), incoming_ and received_, one byte time apiece. Scan lines go from
 * deliverLine() into lines_, wait there for a strobe, then pass through moving_ to the DMA
 * channel. pumpReceiver() and pumpLines() go on if they can and otherwise return, so several
 * places may call them freely.
 */
#include "standins/hardware/microtek/microtek_card.h"

#include "standins/hardware/kit/registration.h"
#include "standins/hardware/microtek/flatbed.h"

#include <algorithm>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kByteTime = 100us;
constexpr Nanoseconds kBurstTime = 32us;
constexpr size_t kBurst = 32;
constexpr size_t kStoredLines = 2;

constexpr uint8_t kTransmitEnable = 0x01, kReceiveEnable = 0x04, kErrorReset = 0x10, kInternalReset = 0x40;
constexpr uint8_t kTransmitReady = 0x01, kReceived = 0x02, kTransmitEmpty = 0x04, kDataSetReady = 0x80;
constexpr uint8_t kEnable = 0x80;

const Registration<MicrotekCard> registration("microtek");

} // namespace

MicrotekCard::MicrotekCard(machine::Socket& socket)
    : socket_(socket),
      base_(static_cast<uint16_t>(socket.number("Port", 0x300, 0x100, 0x3F0))),
      channel_(&socket.claimDma(static_cast<int>(socket.number("Dma", 1, 0, 3)))),
      transmitTimer_(socket),
      receiveTimer_(socket),
      lineTimer_(socket)
{
    if (base_ % 16 != 0)
        throw machine::PlugError("the card's base is a multiple of 10h");
    socket.claimPorts(base_, 16);
    const std::string scanner = socket.text("Scanner", "600z");
    const FlatbedModel* model = flatbedModel(scanner);
    if (!model)
        throw machine::PlugError("unknown scanner " + scanner);
    scanner_ = std::make_unique<MicrotekFlatbed>(socket, *this, *model);
}

MicrotekCard::~MicrotekCard() = default;

uint8_t MicrotekCard::in(uint16_t port)
{
    switch (port - base_) {
    case 4: {
        // Taking the byte empties the receiver, which lets pumpReceiver() start on the next one;
        // with nothing received the read gives 0.
        const uint8_t byte = received_.value_or(0);
        received_.reset();
        pumpReceiver();
        return byte;
    }
    case 5:
        return usartStatus();
    case 12:
        return cardStatus();
    default:
        return 0;
    }
}

void MicrotekCard::out(uint16_t port, uint8_t value)
{
    switch (port - base_) {
    case 0:
        // Each write replaces one half and keeps the other: 64h, then 00h, makes 100 whatever
        // stood there before.
        if (counterLowNext_)
            counter_ = static_cast<uint16_t>((counter_ & 0xFF00) | value);
        else
            counter_ = static_cast<uint16_t>((counter_ & 0x00FF) | value << 8);
        counterLowNext_ = !counterLowNext_;
        return;
    case 3:
        counterLowNext_ = true;
        return;
    case 4:
        return transmit(value);
    case 5:
        return usartWrite(value);
    case 13:
        return control(value);
    case 15:
        // A strobe that finds no stored line stays in released_, so the next line delivered moves
        // without another one.
        released_ = true;
        return pumpLines();
    default:
        return;
    }
}

uint8_t MicrotekCard::usartStatus() const
{
    uint8_t status = kDataSetReady | errors_;
    const bool enabled = usart_ == Usart::Command && (command_ & kTransmitEnable);
    if (enabled && !transmitting_)
        status |= kTransmitReady | kTransmitEmpty;
    if (received_)
        status |= kReceived;
    return status;
}

void MicrotekCard::usartWrite(uint8_t value)
{
    // A mode whose low bits are 0 is synchronous and takes two sync characters before the commands.
    if (usart_ == Usart::Mode) {
        // 4Fh has both low bits set and leads straight to the commands; 00h leads there through
        // two sync characters.
        syncCharacters_ = (value & 3) == 0 ? 2 : 0;
        usart_ = syncCharacters_ > 0 ? Usart::Sync : Usart::Command;
        return;
    }
    if (usart_ == Usart::Sync) {
        if (--syncCharacters_ == 0)
            usart_ = Usart::Command;
        return;
    }
    if (value & kInternalReset) {
        usart_ = Usart::Mode;
        command_ = 0;
        errors_ = 0;
        received_.reset();
        incoming_.clear();
        receiveTimer_.cancel();
        return;
    }
    command_ = value;
    if (value & kErrorReset)
        errors_ = 0;
    pumpReceiver();
}

void MicrotekCard::transmit(uint8_t byte)
{
    // A byte written while another is on the link is dropped, so a driver has to wait for the
    // ready bit.
    if (usart_ != Usart::Command || !(command_ & kTransmitEnable) || transmitting_)
        return;
    transmitting_ = true;
    transmitTimer_.start(kByteTime, [this, byte] {
        transmitting_ = false;
        scanner_->received(byte);
    });
}

void MicrotekCard::send(std::vector<uint8_t> bytes)
{
    incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
    pumpReceiver();
}

void MicrotekCard::pumpReceiver()
{
    // The scanner waits for the receiver to be read before it sends the next byte, so nothing overruns.
    if (receiveTimer_.running() || received_ || incoming_.empty())
        return;
    // The byte leaves incoming_ only for an enabled receiver; until then it is tried again. The
    // queue can't be empty here, because the internal reset, which clears it, cancels this timer
    // too.
    receiveTimer_.start(kByteTime, [this] {
        if (usart_ == Usart::Command && (command_ & kReceiveEnable) && !received_) {
            received_ = incoming_.front();
            incoming_.pop_front();
        }
        if (!received_)
            receiveTimer_.start(kByteTime, [this] { pumpReceiver(); });
    });
}

uint8_t MicrotekCard::cardStatus() const
{
    return static_cast<uint8_t>((flowing_ ? 0x01 : 0) | (!moving_.empty() ? 0x02 : 0));
}

void MicrotekCard::control(uint8_t value)
{
    enabled_ = (value & kEnable) != 0;
    if (!enabled_) {
        flowing_ = released_ = false;
        dropLines();
    }
}

void MicrotekCard::dropLines()
{
    lines_.clear();
    moving_.clear();
    lineTimer_.cancel();
}

void MicrotekCard::beginPass()
{
    // flowing_ is left alone, so status bit 0 stays set from one pass to the next while the card
    // is enabled.
    dropLines();
}

bool MicrotekCard::room() const
{
    // The line in moving_ has already left lines_ and takes up neither of the two places.
    return enabled_ && lines_.size() < kStoredLines;
}

void MicrotekCard::deliverLine(std::vector<uint8_t> line)
{
    if (!room())
        return;
    lines_.push_back(std::move(line));
    flowing_ = true;
    pumpLines();
}

void MicrotekCard::dmaReady(machine::DmaChannel& /*channel*/)
{
    pumpLines();
}

void MicrotekCard::pumpLines()
{
    if (lineTimer_.running())
        return;
    // One strobe moves one line, so released_ is cleared as the line is taken. With counter_ at 0
    // the line is dropped whole and the strobe is spent. roomForLine() has to follow pop_front(),
    // when room() holds again.
    if (moving_.empty() && released_ && !lines_.empty()) {
        moving_ = std::move(lines_.front());
        lines_.pop_front();
        moving_.resize(std::min<size_t>(moving_.size(), counter_));
        moved_ = 0;
        released_ = false;
        scanner_->roomForLine();
    }
    if (moving_.empty())
        return;
    const size_t burst = std::min(kBurst, moving_.size() - moved_);
    // moved_ grows by the count that toMemory() returns, so a partial burst goes on where it
    // stopped. Full bursts carry 100 bytes as 32, 32, 32 and 4.
    moved_ += channel_->toMemory(std::span(moving_).subspan(moved_, burst));
    if (moved_ == moving_.size()) {
        moving_.clear();
        return;
    }
    // With the channel not ready no timer is set; dmaReady() takes the line up again.
    if (channel_->ready())
        lineTimer_.start(kBurstTime, [this] { pumpLines(); });
}

} // namespace qv::hardware
