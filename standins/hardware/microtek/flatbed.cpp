/*
 * Acts as a flatbed scanner at the far end of a MicrotekLink. received() gathers bytes into
 * packets, packet() checks and acknowledges them, and run() changes settings_ or starts a scan. A
 * scan opens with a 'W' reply; only its ACK starts lineTimer_, which paces nextLine() until the
 * frame ends with an 'E' reply. One reply at a time waits in reply_ for its ACK. start() copies
 * settings_ to scan_, so commands that arrive during a scan do not alter the running frame.
 */
#include "standins/hardware/microtek/flatbed.h"

#include "standins/hardware/kit/packed_line.h"
#include "standins/hardware/kit/scanner_page.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kLineTime = 1ms;
constexpr uint8_t kStart = 0x5C, kAck = 0x06, kNak = 0x15, kStop = 0x03, kWrongAnswer = 0x07;
constexpr int kMaximumRight = 2560;
constexpr int kLongLine = 16000;
constexpr int kReplyTries = 3;
constexpr uint8_t kSettling = 0x55;

// An unknown code gives nothing, which dpi() turns into 0 and start() refuses.
std::optional<int> dpiOf(int code)
{
    constexpr std::array<std::pair<int, int>, 5> kCodes{
        {{0x1F, 75}, {0x1C, 120}, {0x1A, 150}, {0x17, 200}, {0x10, 300}}};
    for (const auto& [candidate, dpi] : kCodes)
        if (candidate == code)
            return dpi;
    return std::nullopt;
}

PageChannel channelOf(int filter)
{
    switch (filter) {
    case 8:
        return PageChannel::Red;
    case 4:
        return PageChannel::Green;
    case 2:
        return PageChannel::Blue;
    default:
        return PageChannel::Gray;
    }
}

// Words inside a payload have the low byte first, unlike the packet's length: 40h 06h is 1600. A
// parameter cut short reads as 0.
int word(const std::vector<uint8_t>& payload, size_t at)
{
    return at + 1 < payload.size() ? payload[at] | payload[at + 1] << 8 : 0;
}

int byteAt(const std::vector<uint8_t>& payload, size_t at)
{
    return at < payload.size() ? payload[at] : 0;
}

std::string described(const std::vector<uint8_t>& payload)
{
    std::string text(1, static_cast<char>(payload.empty() ? '?' : payload[0]));
    const bool words = !payload.empty() && (payload[0] == 'L' || payload[0] == 'F');
    for (size_t at = 1; at < payload.size(); at += words ? 2 : 1)
        text += " " + std::to_string(words ? word(payload, at) : payload[at]);
    return text;
}

} // namespace

const FlatbedModel* flatbedModel(std::string_view name)
{
    static constexpr std::array<FlatbedModel, 2> kModels{{
        {"600z", 2, 1, false, true},
        {"msf300g", 0, 0, true, false},
    }};
    for (const FlatbedModel& model : kModels)
        if (model.name == name)
            return &model;
    // Null tells the caller that no model has this name.
    return nullptr;
}

MicrotekFlatbed::MicrotekFlatbed(machine::Socket& socket, MicrotekLink& link, const FlatbedModel& model)
    : link_(link), model_(model), faults_(socket), log_(socket), lineTimer_(socket)
{
}

// Asks about the exchange exchanges_ now stands at, so the count must be raised before the first
// question about a new exchange.
bool MicrotekFlatbed::exchange(Fault fault)
{
    return faults_.strikes(fault, exchanges_);
}

void MicrotekFlatbed::received(uint8_t byte)
{
    // Control bytes count only between packets; once a packet has begun, the same values are data.
    if (incoming_.empty() && byte != kStart) {
        if (byte == kStop) {
            log_.sent("stop");
            return stop();
        }
        if (byte == kAck || byte == kNak)
            return acknowledged(byte == kAck);
        log_.sent("stray byte " + hexBytes({&byte, 1}));
        return;
    }
    incoming_.push_back(byte);
    if (incoming_.size() < 4)
        return;
    const size_t length = static_cast<size_t>(incoming_[2] << 8 | incoming_[3]);
    // Five bytes surround the payload: start, mode, two of length (high first) and the sum. The
    // packet 5C 89 00 01 58 1E has length 1 and is complete at 6 bytes.
    if (incoming_.size() < length + 5)
        return;
    std::vector<uint8_t> bytes;
    // Emptied before the packet is handled, so the next byte starts afresh.
    bytes.swap(incoming_);
    packet(bytes);
}

void MicrotekFlatbed::packet(const std::vector<uint8_t>& bytes)
{
    const std::vector<uint8_t> payload(bytes.begin() + 4, bytes.end() - 1);
    // Kept for reply(), which sends the mode of the latest packet back.
    mode_ = bytes[1];
    // The sum byte brings everything after the start byte to 0 modulo 256: 89h + 00h + 01h + 58h +
    // 1Eh = 100h. A packet that fails is refused without being counted as an exchange or applied.
    if (std::accumulate(bytes.begin() + 1, bytes.end(), uint8_t{0}) != 0) {
        log_.sent("packet with a bad sum");
        link_.send({kNak});
        return;
    }
    ++exchanges_;
    log_.sent(described(payload));
    // A lost exchange gets no answer at all, and its command is not carried out.
    if (exchange(Fault::Busy)) {
        log_.note("exchange " + std::to_string(exchanges_) + " lost");
        return;
    }
    // '!' and 'S' answer with a packet, so for them these faults strike in reply() and the ACK
    // stays intact.
    const bool replies = !payload.empty() && (payload[0] == '!' || payload[0] == 'S');
    if (!replies && (exchange(Fault::Checksum) || exchange(Fault::Wrong))) {
        const uint8_t answer = exchange(Fault::Checksum) ? kNak : kWrongAnswer;
        log_.answered(hexBytes({&answer, 1}));
        link_.send({answer});
        return;
    }
    // The ACK must leave before run(), which may send a reply packet that belongs after it.
    link_.send({kAck});
    run(payload);
}

void MicrotekFlatbed::run(const std::vector<uint8_t>& payload)
{
    switch (payload.empty() ? 0 : payload[0]) {
    case '!':
        return reply({'!', 0});
    case 'X':
        return;
    case 'L':
        settings_.length = word(payload, 1);
        return;
    case 'F':
        settings_.left = word(payload, 1);
        settings_.top = word(payload, 3);
        settings_.right = word(payload, 5);
        settings_.bottom = word(payload, 7);
        return;
    case 'H':
        settings_.halftone = true;
        return;
    case 'T':
        settings_.halftone = false;
        return;
    case 'R':
        settings_.resolutionCode = byteAt(payload, 1);
        return;
    case 'V':
        settings_.depth = byteAt(payload, 1);
        return;
    case 'B':
        settings_.level = byteAt(payload, 1);
        return;
    case 'Z':
        // Models without filters acknowledge the command but keep their filter.
        if (model_.brightnessAndFilters)
            settings_.filter = byteAt(payload, 1);
        return;
    case 'S':
        return start();
    default:
        return; // "G" and "K" are taken and not applied
    }
}

// The payload must not be empty, since its first byte names the reply and is read at index 4 here
// and in acknowledged().
void MicrotekFlatbed::reply(std::vector<uint8_t> payload, bool faulted)
{
    std::vector<uint8_t> bytes{kStart, mode_, static_cast<uint8_t>(payload.size() >> 8),
                               static_cast<uint8_t>(payload.size())};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    // The negated sum makes the receiver's total 0: for 'E' in mode 89h, 89h + 00h + 01h + 45h =
    // CFh, so 31h follows.
    bytes.push_back(static_cast<uint8_t>(-std::accumulate(bytes.begin() + 1, bytes.end(), uint8_t{0})));
    // Kept before the faults damage the bytes, so a repeat after a NAK goes out intact.
    reply_ = bytes;
    replyTries_ = 1;
    if (faulted && exchange(Fault::Wrong))
        bytes[4] = '?';
    if (faulted && exchange(Fault::Checksum))
        ++bytes.back();
    if (faulted && exchange(Fault::Short))
        bytes.pop_back();
    log_.answered(described({bytes.begin() + 4, bytes.end() - 1}));
    link_.send(std::move(bytes));
}

void MicrotekFlatbed::acknowledged(bool good)
{
    if (reply_.empty()) {
        log_.sent(good ? "ACK" : "NAK");
        return;
    }
    // The first sending counts as a try, so two NAKs bring repeats and a third drops the reply. A
    // dropped 'W' opens no lines.
    if (!good && replyTries_ < kReplyTries) {
        ++replyTries_;
        log_.answered("again");
        link_.send(reply_);
        return;
    }
    // Must be read before reply_ is cleared.
    const bool opensLines = reply_[4] == 'W' && good;
    reply_.clear();
    if (opensLines) {
        scanning_ = true;
        waitingForRoom_ = false;
        lineTimer_.start(kLineTime, [this] { nextLine(); });
    }
}

int MicrotekFlatbed::dpi(const Settings& s)
{
    return dpiOf(s.resolutionCode).value_or(0);
}

// Edges are in 1/300 inch and round down, or up on models with edgesAfter: edge 100 at 200 dpi
// gives pixel 66 or 67.
int MicrotekFlatbed::pixelOf(const Settings& s, int edge) const
{
    return model_.edgesAfter ? (edge * dpi(s) + 299) / 300 : edge * dpi(s) / 300;
}

void MicrotekFlatbed::start()
{
    const Settings& s = settings_;
    const int top = pixelOf(s, s.top);
    // With edgesAfter the bottom edge lies behind the last line, otherwise on it: at 300 dpi from
    // top 0, bottom 300 or bottom 299 both make 300 lines.
    const int lines = pixelOf(s, s.bottom) - top + (model_.edgesAfter ? 0 : 1);
    const int pixels = pixelOf(s, s.right) - pixelOf(s, s.left) + 1;
    const bool good = dpi(s) > 0 && (s.depth == 1 || s.depth == 5) && s.length > 0 && pixels > 0 &&
                      lines > 0 && s.right <= kMaximumRight && s.bottom <= s.length + 2 && s.level >= 1 &&
                      s.level <= 14;
    if (!good) {
        reply({'N'});
        return;
    }
    link_.beginPass();
    scan_ = s;
    firstLine_ = top;
    lines_ = lines;
    // One-bit lines round up to whole bytes: 1001 pixels take 126.
    lineBytes_ = s.depth == 1 ? (pixels + 7) / 8 : pixels;
    // Settling lines come in addition to lines_, ahead of the picture, and nextLine() sends them
    // without advancing nextLine_.
    settling_ = s.filter == 1 ? model_.whiteSettling : s.filter == 8 ? model_.redSettling : 0;
    nextLine_ = 0;
    // The fault changes only the length told to the driver; lines keep being built with
    // lineBytes_.
    const int told = exchange(Fault::Long) ? kLongLine : lineBytes_;
    reply({'W', static_cast<uint8_t>(told), static_cast<uint8_t>(told >> 8)});
}

void MicrotekFlatbed::stop()
{
    scanning_ = waitingForRoom_ = false;
    lineTimer_.cancel();
    // Replaces a 'W' still waiting for its ACK, so that ACK can no longer open the lines.
    reply({'E'}, false);
}

void MicrotekFlatbed::nextLine()
{
    if (!scanning_)
        return;
    if (!link_.room()) {
        // No timer runs while waiting; roomForLine() is what sets the scan going again.
        waitingForRoom_ = true;
        return;
    }
    if (settling_ == 0 && nextLine_ == lines_) {
        // The end packet follows the last line once the card has released it.
        if (link_.holding()) {
            waitingForRoom_ = true;
            return;
        }
        return endOfFrame();
    }
    ++exchanges_;
    if (exchange(Fault::Busy)) {
        log_.note("line exchange " + std::to_string(exchanges_) + " stalls");
        // Returns without starting the timer or marking a wait, so roomForLine() does not revive
        // the scan either; it stands still until a stop or a new scan.
        return;
    }
    std::vector<uint8_t> line;
    if (settling_ > 0) {
        --settling_;
        line.assign(static_cast<size_t>(lineBytes_), kSettling);
    } else {
        line = frameLine(nextLine_++);
    }
    if (exchange(Fault::Short))
        line.resize(line.size() / 2);
    if (exchange(Fault::Long))
        line.resize(line.size() + 8, 0);
    link_.deliverLine(std::move(line));
    lineTimer_.start(kLineTime, [this] { nextLine(); });
}

void MicrotekFlatbed::roomForLine()
{
    // The flag lets only the first call after a wait start the timer; later calls would otherwise
    // restart it and disturb the line pace.
    if (scanning_ && waitingForRoom_) {
        waitingForRoom_ = false;
        lineTimer_.start(Nanoseconds{0}, [this] { nextLine(); });
    }
}

void MicrotekFlatbed::endOfFrame()
{
    scanning_ = false;
    // The end packet is an exchange of its own, so a fault can strike it apart from the last line.
    ++exchanges_;
    if (exchange(Fault::Busy)) {
        log_.note("end packet lost");
        return;
    }
    reply({'E'});
}

std::vector<uint8_t> MicrotekFlatbed::frameLine(int line) const
{
    const Settings& s = scan_;
    const int d = dpi(s);
    const int left = pixelOf(s, s.left);
    const int pixels = pixelOf(s, s.right) - left + 1;
    std::vector<uint8_t> values(static_cast<size_t>(pixels));
    pageLine(channelOf(s.filter), firstLine_ + line, left, d, d, values);
    if (s.depth != 1) {
        // Level 7 is neutral and each step shifts by 16: level 10 adds 48, level 1 takes 96 away.
        // The clamp keeps the sum from wrapping around in a byte.
        const int offset = model_.brightnessAndFilters ? (s.level - 7) * 16 : 0;
        for (uint8_t& value : values)
            value = static_cast<uint8_t>(std::clamp(value + offset, 0, 255));
        return values;
    }
    // Dark pixels become set bits, and a higher level sets more of them: at level 7 the limit is
    // 119, so 118 sets its bit and 119 does not.
    return packBits(values.size(), [&](size_t i) { return values[i] < 17 * s.level; });
}

} // namespace qv::hardware
