/*
 * Interprets escape sequences and produces the replies and scan lines that they ask for. receive()
 * collects bytes and runs each whole sequence, which changes a setting, queues a reply or starts a
 * scan. A timer then makes the scan's lines one at a time, and both replies and lines pass through
 * queue() into outgoing_, from which give() takes them in order. The exchange count, shared by
 * writes, replies and lines, decides where a fault strikes.
 */
#include "standins/hardware/hpscanner/scl_scanner.h"

#include "platform/kernel/text.h"
#include "standins/hardware/kit/packed_line.h"
#include "standins/hardware/kit/scanner_page.h"

#include <algorithm>
#include <array>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kFirstLine = 10ms;
constexpr Nanoseconds kLineTime = 2ms;
constexpr Nanoseconds kPoll = 500us;
constexpr int kLongLine = 16000;
constexpr uint8_t kEscape = 0x1B;

SclModel modelOf(const machine::Socket& socket, std::string_view fallback)
{
    const std::string name = socket.text("Model", fallback);
    if (equalsIgnoringCase(name, "IIc"))
        return SclModel::ScanJetIIc;
    if (equalsIgnoringCase(name, "Plus"))
        return SclModel::ScanJetPlus;
    if (equalsIgnoringCase(name, "ScanJet"))
        return SclModel::ScanJet;
    throw machine::PlugError("Model must be IIc, Plus or ScanJet, not \"" + name + "\"");
}

/// n / d rounded up, for n and d at least 0.
int ceilDiv(int64_t n, int64_t d)
{
    // Adding d - 1 lifts any remainder into the next whole number: 200 / 300 gives 499 / 300 = 1,
    // while 0 stays 0.
    return static_cast<int>((n + d - 1) / d);
}

/// ESC shown as "ESC", so that a log line reads as the sequences.
std::string shown(std::span<const uint8_t> bytes)
{
    std::string text;
    for (const uint8_t byte : bytes)
        text += byte == kEscape ? std::string("ESC") : std::string(1, static_cast<char>(byte));
    return text;
}

} // namespace

SclScanner::SclScanner(machine::Socket& socket, std::string_view model)
    : socket_(socket), model_(modelOf(socket, model)), faults_(socket), log_(socket), lineTimer_(socket)
{
}

// Counts one write, reply or line and tells whether it may take place. The callers ask before they
// act, and the fault checks that follow use the same number. Falling silent also drops the queued
// output and the rest of the scan, so that a waiting reader finds nothing more to come.
bool SclScanner::exchange()
{
    ++exchanges_;
    if (faults_.strikes(Fault::Busy, exchanges_) && !silent_) {
        log_.note("silent from exchange " + std::to_string(exchanges_));
        silent_ = true;
        outgoing_.clear();
        lineTimer_.cancel();
        linesLeft_ = 0;
    }
    return !silent_;
}

bool SclScanner::receive(std::span<const uint8_t> bytes)
{
    // While the scanner is silent the first test ends the call, so refused writes do not advance
    // the exchange count.
    if (silent_ || !exchange())
        return false;
    log_.sent(shown(bytes));
    pending_.append(bytes.begin(), bytes.end());
    // Runs every whole sequence; an unfinished one waits for the next write.
    size_t at = 0;
    while (at < pending_.size()) {
        if (pending_[at] != static_cast<char>(kEscape)) {
            ++at;
            continue;
        }
        // A sequence needs its group letter before it can be judged, except ESC E, which is whole
        // after two bytes. A lone ESC or "ESC *" at the end therefore stays in pending_.
        if (at + 2 >= pending_.size() && !(at + 1 < pending_.size() && pending_[at + 1] == 'E'))
            break;
        if (pending_[at + 1] == 'E') {
            // reset() must leave pending_ alone, because this loop is still walking through it.
            reset();
            at += 2;
            continue;
        }
        // For an unknown sequence only the ESC is skipped; its other bytes then pass as ordinary
        // ones until the next ESC.
        if (pending_[at + 1] != '*') {
            ++at;
            continue;
        }
        const char group = pending_[at + 2];
        size_t end = at + 3;
        int sign = 1, value = 0;
        if (end < pending_.size() && (pending_[end] == '-' || pending_[end] == '+'))
            sign = pending_[end++] == '-' ? -1 : 1;
        // The cap keeps a long run of digits from overflowing int. Without digits the value is 0.
        while (end < pending_.size() && pending_[end] >= '0' && pending_[end] <= '9')
            value = std::min(value * 10 + (pending_[end++] - '0'), 1'000'000);
        // The final letter has not come yet. Since at still points to the ESC, the erase below
        // keeps the whole sequence for the next write.
        if (end >= pending_.size())
            break;
        // "ESC*a-20L" arrives here as group 'a', value -20 and letter 'L'.
        run(group, sign * value, pending_[end]);
        at = end + 1;
    }
    pending_.erase(0, at);
    return true;
}

void SclScanner::run(char group, int value, char letter)
{
    Settings& s = settings_;
    // Group and letter are joined into one number, so that a single switch tells "*aS" from "*fS"
    // and "*sE" from "*aE".
    switch (group * 256 + letter) {
    case 'a' * 256 + 'R':
        s.horizontalDpi = std::clamp(value, 12, 1200);
        break;
    case 'a' * 256 + 'S':
        s.verticalDpi = std::clamp(value, 12, 1200);
        break;
    case 'a' * 256 + 'L':
        s.intensity = std::clamp(value, -127, 127);
        break;
    case 'a' * 256 + 'I':
        s.asPage = value != 0;
        break;
    case 'a' * 256 + 'T':
        // Colour types fall back to the 1-bit threshold on models without colour, which keeps
        // colour() false there.
        s.type = value >= 5 && model_ != SclModel::ScanJetIIc ? 0 : value;
        break;
    case 'a' * 256 + 'G':
        s.width = value == 8 && model_ != SclModel::ScanJet ? 8 : 4;
        break;
    case 'f' * 256 + 'Y':
        s.top = std::max(value, 0);
        break;
    case 'f' * 256 + 'X':
        s.left = std::max(value, 0);
        break;
    case 'f' * 256 + 'Q':
        s.lines = std::max(value, 0);
        break;
    case 'f' * 256 + 'P':
        s.pixels = std::max(value, 0);
        break;
    case 's' * 256 + 'E':
        inquire(value);
        break;
    case 'f' * 256 + 'S':
        start();
        break;
    default:
        break; // scaling, contrast and the halftone pattern are taken and change nothing here
    }
}

void SclScanner::reset()
{
    // Restores the defaults and drops a running scan with its queued lines. The exchange count
    // goes on, so a fault's position does not shift.
    settings_ = {};
    outgoing_.clear();
    lineTimer_.cancel();
    linesLeft_ = 0;
    log_.note("reset");
}

SclScanner::Window SclScanner::window() const
{
    const Settings& s = settings_;
    // At 300 dpi the bed is 300 * 17 / 2 = 2550 pixels wide and 4200 lines long on the IIc, or
    // 3480 on the others.
    const int bedPixels = s.horizontalDpi * 17 / 2;
    const int bedLines = model_ == SclModel::ScanJetIIc ? s.verticalDpi * 14 : s.verticalDpi * 116 / 10;
    Window w;
    // At 200 dpi a driver's pixel 1 is 1.5 units, truncated to 1; rounding 200 / 300 up brings
    // back pixel 1.
    w.first = ceilDiv(int64_t{s.left} * s.horizontalDpi, 300);
    w.line = ceilDiv(int64_t{s.top} * s.verticalDpi, 300);
    // The inner max keeps the upper limit at 0 or more when the window starts beyond the bed, as
    // std::clamp requires; the window is then empty.
    w.pixels =
        std::clamp(ceilDiv(int64_t{s.pixels} * s.horizontalDpi, 300), 0, std::max(bedPixels - w.first, 0));
    // Here the division truncates: 151 units at 200 dpi give 100 lines, where the same number
    // gives 101 pixels.
    w.lines = std::clamp(static_cast<int>(int64_t{s.lines} * s.verticalDpi / 300), 0,
                         std::max(bedLines - w.line, 0));
    return w;
}

int SclScanner::bytesPerLine(const Window& w) const
{
    switch (settings_.type) {
    case 4:
        // An odd first pixel adds its left neighbour: pixels 3 to 6 are sent as 2 to 6, five
        // nibbles in (4 + 1 + 1) / 2 = 3 bytes. line() must start at the same even pixel for the
        // inquiry to match the data.
        return settings_.width == 4 ? (w.pixels + (w.first & 1) + 1) / 2 : w.pixels;
    case 5:
        return 3 * w.pixels;
    case 6:
    case 7:
        // Each channel is padded to whole bytes by itself: 10 pixels take 3 * 2 = 6 bytes.
        return 3 * ((w.pixels + 7) / 8);
    default:
        return (w.pixels + 7) / 8;
    }
}

void SclScanner::inquire(int code)
{
    // The reply is an exchange of its own: a first write holding one inquiry is exchange 1 and its
    // reply exchange 2. An unknown code is answered with 0.
    if (!exchange())
        return;
    const Window w = window();
    int value = 0;
    if (code == 1024)
        value = w.pixels;
    else if (code == 1025)
        value = faults_.strikes(Fault::Long, exchanges_) ? kLongLine : bytesPerLine(w);
    else if (code == 1026)
        value = w.lines;
    std::string reply = "\x1B*s" + std::to_string(code) + "d" + std::to_string(value);
    if (!faults_.strikes(Fault::Checksum, exchanges_))
        reply += 'V';
    queue({reply.begin(), reply.end()});
}

void SclScanner::start()
{
    // The window is fixed here for the whole scan, but line() reads the data type, resolution and
    // intensity from the settings as each line is made.
    scanning_ = window();
    nextLine_ = 0;
    linesLeft_ = scanning_.lines;
    log_.note("scanning " + std::to_string(scanning_.pixels) + " x " + std::to_string(scanning_.lines) +
              " from pixel " + std::to_string(scanning_.first) + " of line " +
              std::to_string(scanning_.line));
    if (linesLeft_ > 0)
        lineTimer_.start(kFirstLine, [this] { queueLine(); });
}

void SclScanner::queueLine()
{
    // Each callback makes one line and starts the timer for the next, so three lines come 10, 12
    // and 14 ms after the command. A scanner that falls silent here starts no further timer.
    if (linesLeft_ <= 0 || !exchange())
        return;
    queue(line(scanning_, scanning_.line + nextLine_));
    ++nextLine_;
    if (--linesLeft_ > 0)
        lineTimer_.start(kLineTime, [this] { queueLine(); });
}

void SclScanner::queue(std::vector<uint8_t> bytes)
{
    // The cut comes before the log entry, so the log shows the length that the driver can really
    // read.
    if (faults_.strikes(Fault::Short, exchanges_))
        bytes.resize(bytes.size() / 2);
    log_.answered(bytes.size() > 40 ? "line of " + std::to_string(bytes.size()) + " bytes" : shown(bytes));
    outgoing_.insert(outgoing_.end(), bytes.begin(), bytes.end());
}

std::vector<uint8_t> SclScanner::bits(std::span<const uint8_t> values, const Window& w, int line) const
{
    // With intensity 0 a value of 100 lies below 126: its bit is 0 for data as the page and 1 in
    // the scanner's own sense. Halftones ignore the intensity.
    const int threshold = 126 + settings_.intensity;
    const bool halftone = settings_.type == 3 || settings_.type == 7;
    return packBits(values.size(), [&](size_t i) {
        // The halftone level depends on the position on the bed, so the pattern does not shift
        // with the window's left edge.
        const int x = w.first + static_cast<int>(i);
        const int level = halftone ? orderedHalftoneLevel(x, line) : threshold;
        return (values[i] >= level) == settings_.asPage;
    });
}

std::vector<uint8_t> SclScanner::line(const Window& w, int y) const
{
    // Builds one line, with y counted in lines from the top of the bed. Gray and 8-bit colour
    // samples are inverted through sensed(); the 1-bit paths pass raw samples to bits(), which
    // applies the sense itself, so inverting them first would undo it.
    const Settings& s = settings_;
    const auto sample = [&](PageChannel channel, int first, int count) {
        std::vector<uint8_t> values(static_cast<size_t>(std::max(count, 0)));
        pageLine(channel, y, first, s.horizontalDpi, s.verticalDpi, values);
        return values;
    };
    const auto sensed = [&](uint8_t value, int maximum) {
        return static_cast<uint8_t>(s.asPage ? value : maximum - value);
    };
    std::vector<uint8_t> bytes;
    if (s.type == 4 && s.width == 4) {
        std::vector<uint8_t> values = sample(PageChannel::Gray, w.first & ~1, w.pixels + (w.first & 1));
        for (uint8_t& value : values)
            value = sensed(value, 255);
        bytes = packNibbles(values);
    } else if (s.type == 4) {
        for (const uint8_t value : sample(PageChannel::Gray, w.first, w.pixels))
            bytes.push_back(sensed(value, 255));
    } else if (colour()) {
        const std::array planes{sample(PageChannel::Red, w.first, w.pixels),
                                sample(PageChannel::Green, w.first, w.pixels),
                                sample(PageChannel::Blue, w.first, w.pixels)};
        if (s.type == 5) {
            for (int i = 0; i < w.pixels; ++i)
                for (const std::vector<uint8_t>& plane : planes)
                    bytes.push_back(sensed(plane[static_cast<size_t>(i)], 255));
        } else {
            const std::array packed{bits(planes[0], w, y), bits(planes[1], w, y), bits(planes[2], w, y)};
            // All three planes have the same length, so the first one's size serves as the number
            // of groups.
            for (size_t group = 0; group < packed[0].size(); ++group)
                for (const std::vector<uint8_t>& plane : packed)
                    bytes.push_back(plane[group]);
        }
    } else {
        bytes = bits(sample(PageChannel::Gray, w.first, w.pixels), w, y);
    }
    return bytes;
}

size_t SclScanner::give(std::span<uint8_t> buffer)
{
    // What does not fit stays queued: with 300 bytes ready and room for 100, the next call goes on
    // at byte 100.
    const size_t count = std::min(buffer.size(), outgoing_.size());
    std::copy_n(outgoing_.begin(), count, buffer.begin());
    outgoing_.erase(outgoing_.begin(), outgoing_.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

void SclScanner::awaitOutput()
{
    // Lines come from a timer, so time must pass in the loop for one to arrive. coming() also
    // turns false when the scanner falls silent, which ends the wait.
    while (outgoing_.empty() && coming())
        socket_.spend(kPoll);
}

void SclScanner::wake()
{
    if (silent_)
        log_.note("listening again");
    silent_ = false;
}

void SclScanner::abort()
{
    if (linesLeft_ > 0 || !outgoing_.empty())
        log_.note("scan stopped");
    // Unlike reset(), this keeps the settings, so a later scan command uses the same window.
    outgoing_.clear();
    lineTimer_.cancel();
    linesLeft_ = 0;
}

} // namespace qv::hardware
