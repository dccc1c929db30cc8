/*
 * Turns port writes into scanner commands and feeds the answers back one byte at a time. A strobed
 * byte passes from the latch through the card timer to take, which gathers a line for run to carry
 * out. Text replies, records and picture lines all join one outgoing queue, and present moves its
 * front byte into the input register when that is empty and the card is set to input. A second
 * timer paces the lines of a scan, and the running exchange count decides where a fault strikes.
 */
#include "standins/hardware/howtek/howtek_card.h"

#include "standins/hardware/kit/packed_line.h"
#include "standins/hardware/kit/registration.h"
#include "standins/hardware/kit/scanner_page.h"

#include <algorithm>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kByteTime = 2us;
constexpr Nanoseconds kStatusTime = 10us;
constexpr Nanoseconds kWarmUp = 5ms;
constexpr Nanoseconds kLineTime = 1ms;
constexpr uint16_t kWaiting = 0x0100, kWarming = 0x0800, kBusy = 0x1000, kAccepting = 0x8000;
constexpr uint8_t kEchoIdle = 0xED, kEcho = 0xEF, kOutput = 0xEB, kStrobe = 0xCB, kStatusRequest = 0xFA,
                  kInput = 0xFB;
constexpr size_t kStopRecord = 62;
constexpr int kLongPixels = 30000, kWrongPixels = 8;

const Registration<HowtekCard> registration("howtek");

/// The numbers of a list such as "12,34,56,78;" whatever separates them.
std::vector<int> numbers(const std::string& text, size_t at)
{
    std::vector<int> values;
    // −1 means that no number is being read, so separators in a row add nothing while a plain "0"
    // still counts. "A0;10,20,30,40;" read from position 1 gives 0, 10, 20, 30, 40.
    int value = -1;
    for (; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9') {
            value = std::max(value, 0) * 10 + (text[at] - '0');
            continue;
        }
        if (value >= 0)
            values.push_back(value);
        value = -1;
    }
    if (value >= 0)
        values.push_back(value);
    return values;
}

} // namespace

HowtekCard::HowtekCard(machine::Socket& socket)
    : socket_(socket),
      base_(static_cast<uint16_t>(socket.number("Port", 0x200, 0x100, 0x3FE))),
      faults_(socket),
      log_(socket),
      cardTimer_(socket),
      scanTimer_(socket),
      warmUntil_(socket.now() + kWarmUp)
{
    socket.claimPorts(base_, 1, machine::PortWidth::Bits16);
    socket.claimPorts(static_cast<uint16_t>(base_ + 1), 1);
}

uint16_t HowtekCard::status() const
{
    uint16_t status = input_.value_or(0);
    if (input_ || statusPending_)
        status |= kWaiting;
    if (socket_.now() < warmUntil_)
        status |= kWarming;
    if (accepting_)
        status |= kAccepting;
    return status;
}

uint16_t HowtekCard::inWord(uint16_t port)
{
    if (port != base_)
        return 0xFFFF;
    // Built before the byte is dropped, so the word returned still holds the byte and its waiting
    // bit. Outside input mode the byte stays, and an echo can be read again and again.
    const uint16_t word = status();
    if (input_ && control_ == kInput) {
        input_.reset();
        present();
    }
    return word;
}

// A byte read only looks: it returns the input register, or 0 when that is empty, and takes
// nothing from it.
uint8_t HowtekCard::in(uint16_t port)
{
    return port == base_ ? static_cast<uint8_t>(status()) : static_cast<uint8_t>(control_);
}

void HowtekCard::out(uint16_t port, uint8_t value)
{
    if (port == base_)
        latch_ = value;
    else
        control(value);
}

void HowtekCard::control(uint8_t value)
{
    const uint8_t before = control_;
    control_ = value;
    switch (value) {
    case kEcho:
        input_ = latch_;
        return;
    case kStrobe:
        // A strobe counts only straight after EBh, so writing CBh twice sends one byte. The byte
        // is copied because the driver may write the latch again before the 2 µs are over.
        if (before == kOutput && accepting_) {
            accepting_ = false;
            const uint8_t byte = latch_;
            cardTimer_.start(kByteTime, [this, byte] {
                accepting_ = true;
                take(byte);
            });
        }
        return;
    case kStatusRequest:
        input_.reset();
        statusPending_ = true;
        cardTimer_.start(kStatusTime, [this] { statusPending_ = false; });
        return;
    case kInput:
        return present();
    default:
        return;
    }
}

void HowtekCard::present()
{
    if (control_ != kInput || input_ || outgoing_.empty() || cardTimer_.running())
        return;
    cardTimer_.start(kByteTime, [this] {
        // Checked again because the control register or the queue may have changed during the 2
        // µs. A byte not moved stays at the front of the queue, and the next FBh asks for it
        // again.
        if (control_ != kInput || input_ || outgoing_.empty())
            return;
        input_ = outgoing_.front();
        outgoing_.pop_front();
    });
}

void HowtekCard::take(uint8_t byte)
{
    received_ += static_cast<char>(byte);
    if (byte != '\n')
        return;
    std::string text = std::move(received_);
    // A string that was moved from has no guaranteed content, so it is emptied before the next
    // command.
    received_.clear();
    if (text.size() < 2 || text[text.size() - 2] != '\r') {
        log_.sent("garbled command");
        return;
    }
    text.resize(text.size() - 2);
    log_.sent(text);
    run(text);
}

bool HowtekCard::count()
{
    ++exchanges_;
    if (!exchange(Fault::Busy))
        return silent_;
    log_.note("silent from exchange " + std::to_string(exchanges_));
    silent_ = true;
    return true;
}

void HowtekCard::run(const std::string& text)
{
    const char letter = text.empty() ? ' ' : text[0];
    if (letter == 'I') {
        // Silence ends before the command is counted, or "I" could never wake the scanner; a busy
        // fault on this very exchange silences it again.
        silent_ = false;
        outgoing_.clear();
        input_.reset();
        const bool stopping = scanning_;
        scanning_ = false;
        scanTimer_.cancel();
        if (count())
            return;
        if (stopping)
            queue(std::vector<uint8_t>(kStopRecord, 0));
        else
            this->text("HOWTEK PERSONAL COLOR SCANNER");
        return;
    }
    if (count())
        return;
    const std::vector<int> values = numbers(text, 1);
    switch (letter) {
    case 'A':
        // The digit after the letter counts as a value, hence five for four settings. A list of
        // another length leaves the settings as they were.
        if (values.size() == 5) {
            settings_.x = values[1];
            settings_.w = values[2];
            settings_.y = values[3];
            settings_.h = values[4];
        }
        return;
    case 'B':
        if (values.size() == 5)
            std::copy(values.begin() + 1, values.end(), settings_.thresholds.begin());
        return;
    case 'C':
        settings_.mode = values.empty() ? 0 : values[0];
        return;
    case 'D':
        // "D0;150,150;" gives 0, 150, 150, and the first resolution serves both directions. "D5"
        // gives 100 + 25 × 4 = 200. Anything else sets 0, which start refuses.
        if (text.starts_with("D0;") && values.size() == 3)
            settings_.dpi = values[1];
        else if (values.size() == 1 && values[0] >= 1 && values[0] <= 9)
            settings_.dpi = 100 + 25 * (9 - values[0]);
        else
            settings_.dpi = 0;
        return;
    case 'M':
        return this->text("READY");
    case 'S':
        return start();
    default:
        return; // "G", "E2", "T2" and "Z1" are taken
    }
}

// Adding 299 rounds the division up: edge 10 at 100 dpi is (1000 + 299) / 300 = 4.
int HowtekCard::firstOf(int edge) const
{
    return static_cast<int>((int64_t{edge} * settings_.dpi + 299) / 300);
}

void HowtekCard::start()
{
    const Settings& s = settings_;
    const int dpi = s.dpi;
    if (dpi < 10 || dpi > 300 || s.mode < 2 || s.mode > 9) {
        log_.note("start refused");
        return;
    }
    left_ = firstOf(s.x);
    top_ = firstOf(s.y);
    // The end is rounded down where the start was rounded up. With x 10 and w 100 at 100 dpi the
    // end is 36 and the start 4, which leaves 32 pixels.
    pixels_ = static_cast<int>(int64_t{s.x + s.w} * dpi / 300) - left_;
    lines_ = static_cast<int>(int64_t{s.y + s.h} * dpi / 300) - top_;
    passes_ = s.mode >= 8 ? 3 : 1;
    pass_ = nextLine_ = 0;
    scanning_ = true;
    record(pixels_, lines_);
    scanTimer_.start(kLineTime, [this] { nextLine(); });
}

void HowtekCard::record(int pixels, int lines)
{
    if (count())
        return;
    // Only the number told changes; the lines keep their real width. Long wins if both faults
    // strike.
    const int told = exchange(Fault::Long) ? kLongPixels : exchange(Fault::Wrong) ? kWrongPixels : pixels;
    std::vector<uint8_t> bytes{static_cast<uint8_t>(told), static_cast<uint8_t>(told >> 8),
                               static_cast<uint8_t>(lines), static_cast<uint8_t>(lines >> 8)};
    // The two bytes left are the pixel count. They still go out, because queue does not look at
    // the silence that starts here.
    if (exchange(Fault::Short)) {
        bytes.resize(2);
        silent_ = true;
    }
    log_.answered("record, " + std::to_string(told) + " pixels, " + std::to_string(lines) + " lines");
    queue(std::move(bytes));
}

void HowtekCard::text(std::string line)
{
    if (exchange(Fault::Long))
        line.append(200, '*');
    log_.answered(line);
    line += "\r\n";
    queue({line.begin(), line.end()});
}

void HowtekCard::queue(std::vector<uint8_t> bytes)
{
    outgoing_.insert(outgoing_.end(), bytes.begin(), bytes.end());
    present();
}

void HowtekCard::nextLine()
{
    // Returning without starting the timer again ends the chain of lines.
    if (!scanning_ || silent_)
        return;
    // Holds the scan back while the driver lags, without using up an exchange. At 75 pixels the
    // 4-byte record and one 8-bit line make 79 bytes, so the next line waits until four have left
    // the queue.
    if (outgoing_.size() > static_cast<size_t>(pixels_)) {
        scanTimer_.start(kLineTime, [this] { nextLine(); });
        return;
    }
    if (nextLine_ == lines_) {
        if (++pass_ == passes_) {
            scanning_ = false;
            log_.note("scan done");
            return;
        }
        nextLine_ = 0;
        record(pixels_, lines_);
    }
    // Stands after the record of a new pass, so a fault that silenced the scanner there also stops
    // the line that would follow.
    if (count())
        return;
    std::vector<uint8_t> bytes = line(pass_, nextLine_++);
    if (exchange(Fault::Short)) {
        bytes.resize(bytes.size() / 2);
        log_.note("line stops halfway");
        silent_ = true;
    }
    queue(std::move(bytes));
    scanTimer_.start(kLineTime, [this] { nextLine(); });
}

std::vector<uint8_t> HowtekCard::line(int pass, int index) const
{
    const int mode = settings_.mode;
    // A mono scan's light by its mode; a colour scan's by its pass.
    const int channel = mode >= 8 ? pass : mode <= 4 ? mode - 2 : mode - 5;
    std::vector<uint8_t> values(static_cast<size_t>(pixels_));
    pageLine(static_cast<PageChannel>(channel), top_ + index, left_, settings_.dpi, settings_.dpi, values);
    // Modes 5 to 8 send the values as they are; the rest go on to be packed into bits.
    if (mode >= 5 && mode <= 8)
        return values;
    // Mode 9 compares each pass with its own colour's threshold, modes 2 to 4 with the fourth
    // whatever the light. At 128, a value of 127 sets its bit and 128 does not.
    const int threshold = settings_.thresholds[static_cast<size_t>(mode == 9 ? channel : 3)];
    return packBits(values.size(), [&](size_t i) { return values[i] < threshold; });
}

} // namespace qv::hardware
