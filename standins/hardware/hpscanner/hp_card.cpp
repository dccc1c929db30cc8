/*
 * Turns port accesses into transfers between a window of shared memory and an SclScanner. Writes
 * set the mode and the register index, and the same index write can start a send or a fill. A fill
 * ends later in a timer callback, so the driver learns of it by polling reads, which start nothing
 * themselves. One timer serves both the wait for scan lines and the landing of a buffer, with
 * waiting_ keeping the card busy meanwhile.
 */
#include "standins/hardware/hpscanner/hp_card.h"

#include "standins/hardware/kit/registration.h"

#include <algorithm>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kWindowBytes = 0x4000;
constexpr uint8_t kWriteMode = 0x24, kReadMode = 0x26;
constexpr Nanoseconds kFillTime = 50us;
constexpr Nanoseconds kPoll = 500us;
// A year serves as "no end": unlike the largest duration, it can be added to the present time
// without overflowing.
constexpr Nanoseconds kForEver = std::chrono::hours(24 * 365);

const Registration<HpCard> registration("hpcard");

} // namespace

HpCard::HpCard(machine::Socket& socket)
    : socket_(socket),
      port_(static_cast<uint16_t>(socket.number("Port", 0x268))),
      window_(static_cast<int>(socket.number("Window", 0, 0, 7))),
      scanner_(socket, "Plus"),
      timer_(socket)
{
    if (port_ != 0x268 && port_ != 0x278)
        throw machine::PlugError("Port must be 268h or 278h");
    socket.claimPorts(port_, 8);
    // Windows lie 4000h bytes apart, so setting 3 gives C0000h + 3 * 4000h = CC000h.
    memory_ = socket.claimMemory(0xC0000 + kWindowBytes * static_cast<uint32_t>(window_), kWindowBytes);
}

bool HpCard::busy() const
{
    // A fill ends when its callback clears waiting_, while a send's end is known from its length
    // at the start, hence two conditions.
    return waiting_ || socket_.now() < busyUntil_;
}

uint8_t HpCard::status() const
{
    return static_cast<uint8_t>((busy() ? 0 : 0x80) | (mode_ == kWriteMode && !busy() ? 0x40 : 0));
}

uint8_t HpCard::control() const
{
    bool more = false, ready = false;
    if (reading()) {
        // Bit 0 without bit 1 tells the driver to ask or keep polling; both clear mean that the
        // scan has nothing left.
        more = bufferReady_ || waiting_ || scanner_.ready() > 0 || scanner_.coming();
        ready = bufferReady_;
    } else {
        more = ready = busy();
    }
    return static_cast<uint8_t>((more ? 1 : 0) | (ready ? 2 : 0) | window_ << 4);
}

uint8_t HpCard::in(uint16_t port)
{
    switch (port - port_) {
    case 1:
        return status();
    case 2:
        return static_cast<uint8_t>((reading()             ? 0x06
                                     : mode_ == kWriteMode ? 0x04
                                                           : 0) |
                                    (busy() ? 0x20 : 0));
    case 3:
        return control();
    case 7:
        switch (index_) {
        case 3:
            return static_cast<uint8_t>(size_);
        case 7:
            return static_cast<uint8_t>(size_ >> 8);
        case 0xFB:
            return static_cast<uint8_t>(offset_);
        case 4:
            return probe_;
        default:
            return 0xFF;
        }
    default:
        return 0xFF;
    }
}

void HpCard::out(uint16_t port, uint8_t value)
{
    switch (port - port_) {
    case 2:
        // Only two successive mode writes make a reset. The timer is cancelled so that a fill
        // under way cannot announce a buffer afterwards, and wake() ends a scanner's silence,
        // which abort() alone leaves in place.
        if (lastMode_ == 0x14 && value == 0x18) {
            socket_.log("> reset");
            timer_.cancel();
            bufferReady_ = waiting_ = false;
            busyUntil_ = {};
            scanner_.abort();
            scanner_.wake();
        } else if (lastMode_ == 0x00 && value == 0x04) {
            socket_.log("> stop");
            scanner_.abort();
        }
        lastMode_ = mode_ = value;
        break;
    case 3:
        index_ = value;
        command(value);
        break;
    case 7:
        if (index_ == 8)
            offset_ = static_cast<uint16_t>((offset_ & 0xFF00) | value);
        else if (index_ == 0x0C)
            offset_ = static_cast<uint16_t>((offset_ & 0x00FF) | value << 8);
        else if (index_ == 0x0D)
            probe_ = value;
        break;
    default:
        break;
    }
}

void HpCard::command(uint8_t value)
{
    if (mode_ == kWriteMode && value == 3)
        return send();
    if (!reading())
        return;
    if (value == 1)
        return fill();
    // Command 2 drops only a finished buffer and lets a fill under way go on; command 0 cancels
    // that too.
    if (value == 0 || value == 2) {
        bufferReady_ = false;
        if (value == 0) {
            waiting_ = false;
            timer_.cancel();
        }
    }
}

void HpCard::send()
{
    // The limit keeps subspan() valid for offsets past the window, which give an empty send.
    // Offset 3FF0h sends the last 16 bytes and keeps the card busy for 16 µs.
    const size_t from = std::min<size_t>(offset_, kWindowBytes);
    const std::span<const uint8_t> bytes = memory_.subspan(from);
    // A scanner that does not take the bytes keeps the card busy until it is reset.
    busyUntil_ =
        socket_.now() + (scanner_.receive(bytes) ? std::chrono::microseconds(bytes.size()) : kForEver);
}

void HpCard::fill()
{
    bufferReady_ = false;
    // With nothing ready, the fill either polls for the next line or, when no line is coming,
    // returns without a buffer.
    if (scanner_.ready() == 0) {
        if (scanner_.coming()) {
            waiting_ = true;
            awaitData();
        }
        return;
    }
    const size_t count = std::min<size_t>(scanner_.ready(), kWindowBytes);
    waiting_ = true;
    // The duration comes from the bytes ready now: a full window takes 50 + 16384 / 64 = 306 µs.
    // The callback asks ready() again, so lines that arrived meanwhile land too, and size_ reports
    // what was really copied.
    timer_.start(kFillTime + std::chrono::microseconds(count / 64), [this] {
        waiting_ = false;
        size_ = static_cast<uint16_t>(
            scanner_.give(memory_.first(std::min<size_t>(scanner_.ready(), kWindowBytes))));
        bufferReady_ = true;
    });
}

void HpCard::awaitData()
{
    // Each poll starts the next one until data arrives or the scan ends; the last branch frees the
    // card when a stop leaves nothing to wait for.
    timer_.start(kPoll, [this] {
        if (scanner_.ready() > 0) {
            waiting_ = false;
            fill();
        } else if (scanner_.coming()) {
            awaitData();
        } else {
            waiting_ = false;
        }
    });
}

} // namespace qv::hardware
