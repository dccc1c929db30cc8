/*
 * Answers a driver's reads and writes of three port registers as a scanner on the cable would, its
 * delays run by two timers. With select in set, a strobe carries the latch through take to command
 * or parameters; with it clear, a strobe asks present for the front of the outgoing queue. Replies
 * and line blocks share that queue, so they leave in the order in which they were queued. ESC G
 * and then each acknowledge byte bring one more block through nextBlock and plane, shaped by the
 * settings that earlier commands left.
 */
#include "standins/hardware/epson/es300c.h"

#include "standins/hardware/kit/packed_line.h"
#include "standins/hardware/kit/registration.h"
#include "standins/hardware/kit/scanner_page.h"

#include <algorithm>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kHandshake = 2us;
constexpr Nanoseconds kResetTime = 1ms;
constexpr Nanoseconds kLineTime = 1ms;
constexpr uint8_t kEscape = 0x1B, kAck = 0x06, kNak = 0x15, kLead = 0x02;
constexpr uint8_t kFatal = 0x80, kEndOfArea = 0x20;
constexpr uint8_t kStrobe = 0x01, kInitialise = 0x04, kSelectIn = 0x08, kInput = 0x20;
constexpr int kLongBlock = 16000;

const Registration<Es300c> registration("es300c");

// A letter without parameters gives 0, which makes take read the next byte as the start of a
// command.
size_t parameterBytes(uint8_t letter)
{
    switch (letter) {
    case 'C':
    case 'D':
    case 'B':
    case 'L':
    case 'Z':
    case 'M':
        return 1;
    case 'H':
        return 2;
    case 'R':
        return 4;
    case 'A':
        return 8;
    default:
        return 0;
    }
}

// The low byte comes first: 2C 01 gives 2Ch + 100h = 300. Both bytes must exist, which the counts
// in parameterBytes ensure for R and A.
int word(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8;
}

PageChannel lightOf(int colour)
{
    switch (colour) {
    case 0x10:
        return PageChannel::Red;
    case 0x20:
        return PageChannel::Green;
    case 0x30:
        return PageChannel::Blue;
    default:
        return PageChannel::Gray;
    }
}

} // namespace

Es300c::Es300c(machine::Socket& socket)
    : socket_(socket),
      base_(static_cast<uint16_t>(socket.number("Port", 0x278, 0x100, 0x3FD))),
      faults_(socket),
      log_(socket),
      handshake_(socket),
      scanTimer_(socket)
{
    socket.claimPorts(base_, 3);
}

bool Es300c::bidirectional() const
{
    const uint8_t pos = socket_.systemBoardPos(2);
    if (pos == 0xFF)
        return true; // an ISA machine: the port is the card's own
    // The shift binds before the mask. C0h gives 6 & 3 = 2, so the system board's port is 278h,
    // and with bit 7 set a card at 278h is output only; 40h selects the same port but leaves it
    // bidirectional.
    const int select = pos >> 5 & 3;
    const uint16_t systemBoardPort = select == 0 ? 0x3BC : select == 1 ? 0x378 : 0x278;
    return base_ != systemBoardPort || !(pos & 0x80);
}

uint8_t Es300c::in(uint16_t port)
{
    switch (port - base_) {
    case 0:
        return (control_ & kInput) && bidirectional() ? lines_ : latch_;
    case 1:
        // Idle and acknowledging reads FFh, busy without acknowledge 3Fh.
        return static_cast<uint8_t>(0x3F | (busy_ ? 0 : 0x80) | (acknowledge_ ? 0x40 : 0));
    default:
        return static_cast<uint8_t>(control_ | 0xC0);
    }
}

void Es300c::out(uint16_t port, uint8_t value)
{
    // A write to the status register matches neither branch and changes nothing.
    if (port == base_)
        latch_ = value;
    else if (port == base_ + 2)
        control(value);
}

void Es300c::control(uint8_t value)
{
    const uint8_t before = control_;
    control_ = value & 0x3F;
    // Only the fall of the line resets, so writing the low level again does not restart the reset
    // time. The exchange count runs on, so fault numbers count across resets.
    if ((before & kInitialise) && !(value & kInitialise)) {
        log_.note("initialised");
        silent_ = scanning_ = wantsByte_ = false;
        received_.clear();
        parametersWanted_ = 0;
        outgoing_.clear();
        scanTimer_.cancel();
        busy_ = true;
        acknowledge_ = false;
        handshake_.start(kResetTime, [this] { busy_ = false; });
        return;
    }
    if ((value & kSelectIn) != (before & kSelectIn)) {
        acknowledge_ = false;
        if ((value & kSelectIn) && !silent_)
            handshake_.start(kHandshake, [this] { acknowledge_ = true; });
    }
    // Only the rise of the strobe counts: the driver must lower it between two bytes, or the
    // second is not taken.
    if (!(before & kStrobe) && (value & kStrobe))
        strobe();
}

void Es300c::strobe()
{
    // A strobe during busy is dropped, not kept for later.
    if (silent_ || busy_)
        return;
    busy_ = true;
    if (control_ & kSelectIn) {
        // The byte is copied now because the driver may write the latch again before the timer
        // runs.
        const uint8_t byte = latch_;
        acknowledge_ = false;
        handshake_.start(kHandshake, [this, byte] {
            // Busy must fall before take runs: a busy fault in command sets it for good, and
            // clearing it afterwards would undo the fault.
            busy_ = false;
            acknowledge_ = true;
            take(byte);
        });
        return;
    }
    // The request is remembered, as the queue may still be empty. Busy then holds until answer or
    // block queues something and calls present again.
    wantsByte_ = true;
    present();
}

void Es300c::present()
{
    // Both the request and the queued byte lead here, and whichever comes last starts the timer.
    // The check for a running timer keeps a byte on its way from being scheduled twice when more
    // data is queued.
    if (!wantsByte_ || outgoing_.empty() || silent_ || handshake_.running())
        return;
    handshake_.start(kHandshake, [this] {
        lines_ = outgoing_.front();
        outgoing_.pop_front();
        wantsByte_ = false;
        busy_ = false;
    });
}

void Es300c::take(uint8_t byte)
{
    // Parameters are looked at before ESC and 06h, so those values stay data inside them: a width
    // sent as 1B 00 is 27 pixels.
    if (parametersWanted_ > 0) {
        received_.push_back(byte);
        if (received_.size() == parametersWanted_)
            parameters();
        return;
    }
    if (escaped_) {
        escaped_ = false;
        return command(byte);
    }
    if (byte == kEscape) {
        escaped_ = true;
        return;
    }
    // The last block clears scanning_, so a 06h sent after it is logged as a stray byte.
    if (byte == kAck && scanning_) {
        scanTimer_.start(kLineTime, [this] { nextBlock(); });
        return;
    }
    log_.sent("stray byte " + hexBytes({&byte, 1}));
}

void Es300c::command(uint8_t letter)
{
    ++exchanges_;
    log_.sent(std::string("ESC ") + static_cast<char>(letter));
    if (exchange(Fault::Busy)) {
        log_.note("busy for ever from exchange " + std::to_string(exchanges_));
        silent_ = busy_ = true;
        return;
    }
    switch (letter) {
    case 'S':
        return block(0, {0x00, 0x00});
    case 'G':
        scanning_ = true;
        nextLine_ = nextPlane_ = 0;
        scanTimer_.start(kLineTime, [this] { nextBlock(); });
        return;
    default:
        received_.clear();
        parametersWanted_ = parameterBytes(letter);
        letter_ = letter;
        answer(exchange(Fault::Wrong) ? kNak : kAck);
    }
}

void Es300c::parameters()
{
    const std::vector<uint8_t> bytes = std::move(received_);
    received_.clear();
    // With nothing wanted, take goes back to looking for ESC.
    parametersWanted_ = 0;
    log_.sent(hexBytes(bytes));
    Settings& s = settings_;
    switch (letter_) {
    case 'C':
        s.colour = bytes[0];
        break;
    case 'D':
        s.depth = bytes[0];
        break;
    case 'L':
        s.brightness = bytes[0] < 0x80 ? bytes[0] : bytes[0] - 0x100; // a signed byte
        break;
    case 'R':
        s.dpi = word(bytes, 0);
        break;
    case 'A':
        s.left = word(bytes, 0);
        s.top = word(bytes, 2);
        s.width = word(bytes, 4);
        s.lines = word(bytes, 6);
        break;
    default:
        break; // halftone, gamma, "M" and zoom are taken
    }
    answer(kAck);
}

void Es300c::answer(uint8_t byte)
{
    outgoing_.push_back(byte);
    present();
}

void Es300c::block(uint8_t status, std::vector<uint8_t> data)
{
    if (exchange(Fault::Wrong))
        status |= kFatal;
    // The count is fixed before a short fault halves the data, so the header promises more than
    // follows: 640 bytes are announced, 320 are queued, and the driver's next strobe finds an
    // empty queue.
    const int count = exchange(Fault::Long) ? kLongBlock : static_cast<int>(data.size());
    if (exchange(Fault::Short)) {
        data.resize(data.size() / 2);
        log_.note("block stops after " + std::to_string(data.size()) + " bytes");
    }
    log_.answered("block, status " + hexBytes({&status, 1}) + ", " + std::to_string(count) + " bytes");
    for (const uint8_t byte : {kLead, status, static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)})
        outgoing_.push_back(byte);
    outgoing_.insert(outgoing_.end(), data.begin(), data.end());
    present();
}

void Es300c::nextBlock()
{
    if (!scanning_ || silent_)
        return;
    ++exchanges_;
    if (exchange(Fault::Busy)) {
        log_.note("busy for ever from exchange " + std::to_string(exchanges_));
        silent_ = busy_ = true;
        return;
    }
    const bool colour = settings_.colour == 2;
    constexpr std::array<int, 3> kOrder{1, 0, 2}; // green, red, blue
    const int channel =
        colour ? kOrder[static_cast<size_t>(nextPlane_)] : static_cast<int>(lightOf(settings_.colour));
    std::vector<uint8_t> data = plane(channel, nextLine_);
    // In a mono scan the && stops before the increment, so one block completes the line. In
    // colour, planes 0 and 1 return here and the third goes on to the next line.
    if (colour && ++nextPlane_ < 3) {
        block(0, std::move(data));
        return;
    }
    nextPlane_ = 0;
    // The line just built is counted first: with two lines the second block is the last, and an
    // area of 0 lines still sends one block.
    const bool last = ++nextLine_ >= settings_.lines;
    if (last)
        scanning_ = false;
    block(last ? kEndOfArea : 0, std::move(data));
}

std::vector<uint8_t> Es300c::plane(int channel, int line) const
{
    const Settings& s = settings_;
    const bool gray4 = s.depth == 4 && s.colour != 2;
    // A 4-bit gray line starts on an even pixel: left 5 and width 8 give first 4 and count 9, so
    // the area's end stays the same.
    const int first = gray4 ? s.left & ~1 : s.left;
    const int count = s.width + (s.left - first);
    std::vector<uint8_t> values(static_cast<size_t>(count));
    pageLine(static_cast<PageChannel>(channel), s.top + line, first, s.dpi, s.dpi, values);
    // The sum is held as an int before it is narrowed, or it would wrap: 250 + 48 = 298 becomes
    // 255, and 10 - 48 becomes 0.
    for (uint8_t& value : values)
        value = static_cast<uint8_t>(std::clamp(value + 16 * s.brightness, 0, 255));
    return packLine(values, s.depth, [&](size_t i) { return values[i] >= 128; });
}

} // namespace qv::hardware
