/*
 * Plays the scanner's side of a session as a small state machine. Command texts change settings_,
 * a go checks them and copies them to accepted_, and a trigger copies those to scan_, so later
 * commands can't disturb a scan under way. The trigger queues the record and starts the lines,
 * which the card collects through offer() and taken(). A device clear and a go report by a delayed
 * service request, which a serial poll ends.
 */
#include "standins/hardware/gpib/sc7500.h"

#include "standins/hardware/kit/packed_line.h"
#include "standins/hardware/kit/scanner_page.h"

#include <algorithm>
#include <map>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kClearTime = 2ms;
/// Three ticks of the BIOS clock, 65536 / 1193182 s each.
constexpr Nanoseconds kGoTime = std::chrono::nanoseconds(3LL * 65536 * 1'000'000'000 / 1193182);
constexpr size_t kRecord = 256;
constexpr int kLongLine = 15000;

/// The bed in pixels and lines at each resolution.
const std::map<int, std::pair<int, int>> kBed{
    {25, {292, 424}}, {150, {1752, 2547}}, {200, {2338, 3398}}, {300, {3507, 5098}}, {400, {4677, 6799}}};

// Reads exactly `digits` digits: "D300" from 1 gives 300, while "D30" is too short and gives -1.
// The -1 is stored like any value and makes scannable() refuse a resolution, level count or window
// edge later.
int number(const std::string& text, size_t at, size_t digits)
{
    if (text.size() < at + digits)
        return -1;
    int value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

void put16(std::vector<uint8_t>& bytes, size_t at, int value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

Sc7500::Sc7500(machine::Socket& socket, Bus& bus, int address)
    : AddressedInstrument(socket, bus, address), socket_(socket), serviceTimer_(socket)
{
}

void Sc7500::command(uint8_t byte)
{
    if (takeAddress(byte)) {
        // Addressed to talk during a serial poll, it answers its status: an exchange.
        if (byte == 0x40 + address_ && serialPolling_)
            exchange();
    } else if (byte == 0x18) {
        serialPolling_ = true;
        pollSent_ = false;
    } else if (byte == 0x19)
        serialPolling_ = false;
    else if (byte == 0x14) {
        // Clearing also drops accepted_, so a new "G" must succeed before a trigger scans again.
        // It ends the silence of a busy fault too.
        log_.note("device clear");
        silent_ = false;
        serviceRequest_ = false;
        settings_ = {};
        accepted_.reset();
        scanning_ = false;
        stopSending();
        request('A', kClearTime);
    } else if (byte == 0x08 && listening_ && !silent_)
        trigger();
    bus_.wake();
}

void Sc7500::interfaceClear()
{
    listening_ = talking_ = serialPolling_ = false;
}

void Sc7500::heard(std::string text)
{
    if (text.size() < 3 || text.front() != 0x1B || text[text.size() - 2] != '\r') {
        log_.sent("garbled command");
        return;
    }
    text = text.substr(1, text.size() - 3);
    log_.sent(text);
    if (!exchange())
        run(text);
}

void Sc7500::run(const std::string& text)
{
    const char first = text.empty() ? ' ' : text[0];
    const std::string rest = text.size() > 1 ? text.substr(1) : "";
    switch (first) {
    case 'A':
        settings_ = {};
        return;
    case 'D':
        settings_.dpi = number(text, 1, 3);
        return;
    case 'C':
        settings_.light = text.size() > 1 ? text[1] : '?';
        return;
    case 'Z':
        // Four digits and a separator make steps of 5: in "Z0000,0000,3400,4400" the edges start
        // at 1, 6, 11 and 16.
        settings_.left = number(text, 1, 4);
        settings_.top = number(text, 6, 4);
        settings_.right = number(text, 11, 4);
        settings_.bottom = number(text, 16, 4);
        return;
    case 'S': {
        const size_t channel = std::string("RGB").find(text.size() > 1 ? text[1] : '?');
        if (channel < 3)
            settings_.thresholds[channel] = number(text, 2, 3);
        return;
    }
    case 'R':
        settings_.levels = number(text, 1, 3);
        return;
    case 'O':
        settings_.negative = text == "ON";
        return;
    case 'G':
        return go();
    case 'H':
        scanning_ = false;
        stopSending();
        status_ = 'A';
        return;
    default:
        return;
    }
}

// Rounds inwards, so that a pixel counts only if it lies wholly in the window. At 200 dpi an edge
// of 3 is 1.5 pixels: 2 as left or top, 1 as right or bottom.
int Sc7500::pixelOf(const Settings& s, int edge, bool exclusive)
{
    const int64_t scaled = int64_t{edge} * s.dpi;
    return static_cast<int>(exclusive ? scaled / 400 : (scaled + 399) / 400);
}

bool Sc7500::scannable(const Settings& s)
{
    const auto bed = kBed.find(s.dpi);
    if (bed == kBed.end() || (s.levels != 2 && s.levels != 16 && s.levels != 256))
        return false;
    // The signs are tested here because pixelOf() would round an edge of -1 up to pixel 0. A right
    // or bottom of -1 comes out as 0 or less and fails the order test below.
    if (std::string("FRGB").find(s.light) == std::string::npos || s.left < 0 || s.top < 0)
        return false;
    const int left = pixelOf(s, s.left, false), right = pixelOf(s, s.right, true);
    const int top = pixelOf(s, s.top, false), bottom = pixelOf(s, s.bottom, true);
    return left < right && top < bottom && right <= bed->second.first && bottom <= bed->second.second;
}

void Sc7500::go()
{
    if (scannable(settings_))
        accepted_ = settings_;
    else
        accepted_.reset();
    request(accepted_ ? 'B' : 'E', kGoTime);
}

void Sc7500::request(uint8_t status, machine::Nanoseconds delay)
{
    serviceTimer_.start(delay, [this, status] {
        status_ = status;
        serviceRequest_ = true;
        log_.answered(std::string("service request, status ") + static_cast<char>(status));
        bus_.wake();
    });
}

void Sc7500::trigger()
{
    if (!accepted_ || scanning_) {
        log_.note("trigger without a scan set up");
        return;
    }
    const bool struck = exchange();
    // rawLine() and both pixel counts work from scan_, so it must be copied first. A mono 8-bit
    // window from 0 to 3400 at 200 dpi has 1700 pixels, so bytes 8 and 9 of the record hold A4h
    // 06h.
    scan_ = *accepted_;
    const int width = pixelOf(scan_, scan_.right, true) - pixelOf(scan_, scan_.left, false);
    lines_ = pixelOf(scan_, scan_.bottom, true) - pixelOf(scan_, scan_.top, false);
    std::vector<uint8_t> record(kRecord, 0);
    std::copy_n(faults_.strikes(Fault::Checksum, exchanges_) ? "Imagf" : "Image", 5, record.begin());
    const bool longLine = faults_.strikes(Fault::Long, exchanges_);
    put16(record, 8, longLine ? kLongLine : static_cast<int>(rawLine(0).size()));
    put16(record, 10, width);
    put16(record, 12, lines_);
    put16(record, 14, scan_.dpi);
    log_.answered("Image record, " + std::to_string(rawLine(0).size()) + " bytes a line, " +
                  std::to_string(lines_) + " lines");
    if (struck)
        return;
    const bool cut = faults_.strikes(Fault::Short, exchanges_);
    if (cut)
        record.resize(kRecord / 2);
    queue(std::move(record), cut);
    scanning_ = true;
    nextLine_ = 0;
    startLines();
}

void Sc7500::queueLine()
{
    if (!scanning_ || nextLine_ >= lines_)
        return;
    std::optional<std::vector<uint8_t>> line = lineWithRoom(nextLine_);
    if (!line)
        return;
    const bool cut = faults_.strikes(Fault::Short, exchanges_);
    if (cut) {
        // The extra byte leaves at least one to carry the END; 1700 bytes become 851.
        line->resize(line->size() / 2 + 1);
        log_.note("early END in line " + std::to_string(nextLine_));
    }
    ++nextLine_;
    queue(std::move(*line), cut || nextLine_ == lines_);
    // A cut line ends the sending early. Unless it was the last line, scanning_ then stays set,
    // and triggers are refused until "H" or a device clear.
    if (nextLine_ < lines_ && !cut)
        nextLineLater();
}

std::optional<BusByte> Sc7500::offer()
{
    if (silent_ || !talking_)
        return std::nullopt;
    // One poll gets one status byte: taken() sets pollSent_, and the next SPE rearms it. Queued
    // scan data waits meanwhile.
    if (serialPolling_)
        return pollSent_ ? std::nullopt : std::optional<BusByte>(BusByte{status_, false});
    return waiting();
}

void Sc7500::taken()
{
    if (serialPolling_) {
        pollSent_ = true;
        serviceRequest_ = false;
        log_.answered(std::string("serial poll, status ") + static_cast<char>(status_));
        return;
    }
    const bool end = outgoing_.front().end;
    outgoing_.pop_front();
    // END alone does not prove that the scan is over, as a shortened record or line carries one
    // too; all lines must also have been queued.
    if (end && nextLine_ == lines_ && scanning_) {
        scanning_ = false;
        status_ = 'D';
        log_.answered("last line sent");
    }
}

std::vector<uint8_t> Sc7500::plane(int channel, int line) const
{
    const Settings& s = scan_;
    const int left = pixelOf(s, s.left, false);
    const int width = pixelOf(s, s.right, true) - left;
    const int y = pixelOf(s, s.top, false) + line;
    // Nibble pairs start on an even pixel: with left 5 and width 10, first is 4 and count 11.
    const int first = s.levels == 16 ? left & ~1 : left;
    const int count = width + (left - first);
    std::vector<uint8_t> values(static_cast<size_t>(count));
    pageLine(static_cast<PageChannel>(channel), y, first, s.dpi, s.dpi, values);
    const int inverted = s.negative ? 255 : 0;
    if (s.levels == 2) {
        const int threshold = s.thresholds[static_cast<size_t>(channel)];
        // The threshold sees the uninverted value; the comparison with negative then flips the
        // bit, so 200 against 128 gives 1, or 0 when negative.
        return packBits(values.size(), [&](size_t i) { return (values[i] >= threshold) != s.negative; });
    }
    for (uint8_t& value : values)
        value = static_cast<uint8_t>(value ^ inverted);
    return s.levels == 16 ? packNibbles(values) : values;
}

std::vector<uint8_t> Sc7500::rawLine(int line) const
{
    if (scan_.light != 'F') {
        // scannable() admitted only F, R, G and B, so find() can't fail here.
        const size_t channel = std::string("RGB").find(scan_.light);
        return plane(static_cast<int>(channel), line);
    }
    return colourLine(line);
}

} // namespace qv::hardware
