/*
 * Simulates a scanner interface card as a program sees it through six I/O ports. Bytes written to
 * the data port gather into commands in take(), run() applies them to the scan settings or queues
 * a reply, and a start byte sets off a timed transfer that queues one image line after another.
 * Reads drain those queues, replies before image data. Commands, replies and lines all pass
 * through exchange(), which numbers them and lets the configured faults strike at a chosen number.
 */
#include "standins/hardware/datacopy/datacopy_card.h"

#include "standins/hardware/kit/packed_line.h"
#include "standins/hardware/kit/registration.h"
#include "standins/hardware/kit/scanner_page.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr uint16_t kBase = 0x2E8;
constexpr uint16_t kCounter0 = kBase, kCounter2 = kBase + 2, kTimerControl = kBase + 3, kData = kBase + 4,
                   kControl = kBase + 5;
// The first three are values of the control port that decide what the data port does; the last is
// a data byte as it appears on the port.
constexpr uint8_t kCommands = 0x08, kReading = 0x00, kResetting = 0x0C, kStart = 0xF2;
constexpr Nanoseconds kCommandTime = 1ms;
constexpr Nanoseconds kFirstLine = 10ms;
constexpr Nanoseconds kLineTime = 2ms;
constexpr size_t kHeader = 18;

const Registration<DatacopyCard> registration("datacopy");

/// The four-digit numbers of "RD(llll+wwww,tttt+hhhh)"; none when the text is not of that form.
std::optional<std::array<int, 4>> windowOf(const std::string& text)
{
    std::array<int, 4> values{};
    // The length check catches what sscanf would let through, such as a missing closing bracket or
    // shorter numbers. "RD(0010+0100,0000+0050)" has 23 characters and gives 10, 100, 0 and 50.
    if (text.size() != 23 ||
        std::sscanf(text.c_str(), "RD(%4d+%4d,%4d+%4d)", &values[0], &values[1], &values[2], &values[3]) != 4)
        return std::nullopt;
    return values;
}

} // namespace

DatacopyCard::DatacopyCard(machine::Socket& socket)
    : socket_(socket),
      faults_(socket),
      log_(socket),
      timer_(socket),
      ident_(socket.text("Ident", "H200 730G"))
{
    if (ident_.size() != 9)
        throw machine::PlugError("Ident must have nine characters");
    socket.claimPorts(kBase, 6);
}

bool DatacopyCard::exchange()
{
    ++exchanges_;
    // Once struck, the card stays stuck, and the second test keeps the note from being logged
    // again.
    if (faults_.strikes(Fault::Busy, exchanges_) && !stuck_) {
        log_.note("busy for ever from exchange " + std::to_string(exchanges_));
        stuck_ = true;
    }
    return !stuck_;
}

bool DatacopyCard::busy() const
{
    return stuck_ || socket_.now() < busyUntil_;
}

uint8_t DatacopyCard::in(uint16_t port)
{
    switch (port) {
    case kCounter2:
        return static_cast<uint8_t>(~counter2_);
    case kData:
        // Replies travel inverted, unlike image bytes, and are handed out whatever the control
        // port holds.
        if (!replyBytes_.empty()) {
            const uint8_t byte = replyBytes_.front();
            replyBytes_.pop_front();
            return static_cast<uint8_t>(~byte);
        }
        if (!imageBytes_.empty() && control_ == kReading) {
            const uint8_t byte = imageBytes_.front();
            imageBytes_.pop_front();
            return byte;
        }
        return 0xFF;
    case kControl: {
        // The same conditions as for reading the data port, so the waiting bit is set exactly when
        // a read would take a byte from a queue.
        const bool waiting = !replyBytes_.empty() || (!imageBytes_.empty() && control_ == kReading);
        // Bit 0 is always set, bit 1 means busy and bit 2 means data waiting. An idle card with a
        // reply queued shows 0x05.
        return static_cast<uint8_t>(0x01 | (busy() ? 0x02 : 0) | (waiting ? 0x04 : 0));
    }
    default:
        return 0xFF;
    }
}

void DatacopyCard::out(uint16_t port, uint8_t value)
{
    switch (port) {
    case kCounter0:
        // The length arrives low byte first: 0x3F and then 0x06 make 0x063F, or 1599, which is
        // logged as 1600.
        lineLength_ = lowByte_ ? value : static_cast<uint16_t>(lineLength_ | value << 8);
        if (!lowByte_)
            log_.sent("line length " + std::to_string(lineLength_ + 1));
        lowByte_ = !lowByte_;
        break;
    case kCounter2:
        counter2_ = value;
        break;
    case kTimerControl:
        // Programming the timer restarts the byte pair, so a half-written length cannot shift the
        // next one.
        lowByte_ = true;
        break;
    case kData:
        // The start byte is an inverted carriage return. While a command is open the same byte
        // ends that command instead, so the test for an empty command tells the two apart.
        if (control_ == kCommands && value == kStart && command_.empty())
            startTransfer();
        else if (control_ == kCommands)
            take(static_cast<uint8_t>(~value));
        break;
    case kControl:
        // A reset happens on the step from resetting to commands, not on writing either value
        // alone.
        if (control_ == kResetting && value == kCommands)
            reset();
        control_ = value;
        break;
    default:
        break;
    }
}

void DatacopyCard::take(uint8_t byte)
{
    if (busy())
        return;
    // An escape begins a new command and discards an unfinished one. Bytes that arrive before any
    // escape are ignored.
    if (byte == 0x1B) {
        command_ = "\x1B";
        return;
    }
    if (command_.empty())
        return;
    if (byte != '\r') {
        command_ += static_cast<char>(byte);
        return;
    }
    // Text counts only after an escape and an exclamation mark. Anything else becomes an empty
    // command, which still uses up an exchange and the command time but changes nothing.
    const std::string text = command_.size() > 2 && command_[1] == '!' ? command_.substr(2) : std::string();
    command_.clear();
    if (!exchange())
        return;
    log_.sent(text);
    busyUntil_ = socket_.now() + kCommandTime;
    run(text);
}

void DatacopyCard::run(const std::string& command)
{
    const auto is = [&](std::string_view prefix) { return command.starts_with(prefix); };
    if (is("VR")) {
        reply(ident_);
    } else if (is("DN")) {
        // Text that is not a number reads as 0 and so ends up at the lower limit of 60.
        dpi_ = std::clamp(std::atoi(command.c_str() + 2), 60, 450);
    } else if (is("IV")) {
        inverted_ = command == "IVS";
    } else if (is("MV")) {
        bits_ = command == "MV8" ? 8 : command == "MV6" ? 6 : 4;
        halftone_ = false;
    } else if (is("DM")) {
        bits_ = 1;
        halftone_ = command.size() == 3 && command[2] >= 'A' && command[2] <= 'G';
    } else if (is("LV") && command.size() == 3) {
        bits_ = 1;
        halftone_ = false;
        const char h = command[2];
        const int digit = h >= 'A' ? h - 'A' + 10 : h - '0';
        // A higher digit lowers the threshold: '0' gives 248, '8' gives 120 and 'F' gives 8, each
        // the middle of a step of 16.
        threshold_ = 16 * (15 - std::clamp(digit, 0, 15)) + 8;
    } else if (const std::optional<std::array<int, 4>> window = windowOf(command)) {
        window_ = {(*window)[0], (*window)[1], (*window)[2], (*window)[3]};
    }
}

void DatacopyCard::reply(std::string text)
{
    // A reply is an exchange of its own, so an identity request counts twice, once for the command
    // and once for the answer.
    if (!exchange())
        return;
    if (faults_.strikes(Fault::Checksum, exchanges_))
        text.replace(0, 3, "H30");
    // Half of the nine identity characters, rounded down, leaves four.
    if (faults_.strikes(Fault::Short, exchanges_))
        text.resize(text.size() / 2);
    log_.answered(text);
    replyBytes_.insert(replyBytes_.end(), text.begin(), text.end());
}

void DatacopyCard::startTransfer()
{
    log_.sent("start");
    imageBytes_.clear();
    nextLine_ = 0;
    timer_.start(kFirstLine, [this] {
        // The header goes out together with the first line, after the longer initial delay.
        imageBytes_.insert(imageBytes_.end(), kHeader, uint8_t{0});
        queueLine();
    });
}

void DatacopyCard::queueLine()
{
    // A stuck card returns here without setting the timer again, so the remaining lines do not
    // arrive.
    if (nextLine_ >= window_.lines || !exchange())
        return;
    queue(line(window_.line + nextLine_));
    ++nextLine_;
    if (nextLine_ < window_.lines)
        timer_.start(kLineTime, [this] { queueLine(); });
}

void DatacopyCard::queue(std::vector<uint8_t> bytes)
{
    if (faults_.strikes(Fault::Short, exchanges_))
        bytes.resize(bytes.size() / 2);
    log_.answered("line of " + std::to_string(bytes.size()) + " bytes");
    imageBytes_.insert(imageBytes_.end(), bytes.begin(), bytes.end());
}

std::vector<uint8_t> DatacopyCard::line(int y) const
{
    const int pixelsPerByte = bits_ == 1 ? 8 : bits_ == 4 ? 2 : 1;
    // The window counts in bytes across the line, so its start depends on the depth: byte 10 is
    // pixel 80 at 1 bit, 20 at 4 bits and 10 at 6 or 8 bits.
    const int first = window_.first * pixelsPerByte;
    std::vector<uint8_t> values(static_cast<size_t>(std::max(window_.bytes, 0) * pixelsPerByte));
    pageLine(PageChannel::Gray, y, first, dpi_, dpi_, values);
    // Inversion comes before thresholding, so it affects one-bit lines as well.
    if (inverted_)
        for (uint8_t& value : values)
            value = static_cast<uint8_t>(255 - value);
    return packLine(values, bits_, [&](size_t i) {
        // The halftone pattern is placed by position on the page, so it does not shift when the
        // window moves.
        const int level = halftone_ ? orderedHalftoneLevel(first + static_cast<int>(i), y) : threshold_;
        return values[i] >= level;
    });
}

// Queues, the open command and the timer are cleared, but resolution, depth and window stay. A
// stuck card also remains stuck, and the count of exchanges goes on.
void DatacopyCard::reset()
{
    log_.sent("reset");
    timer_.cancel();
    replyBytes_.clear();
    imageBytes_.clear();
    command_.clear();
    busyUntil_ = {};
}

} // namespace qv::hardware
