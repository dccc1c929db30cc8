/*
 * Simulates two scanner models that start on a text command rather than a bus trigger. Command
 * texts fill settings_; start() checks them, freezes them in scan_ and queues a short size reply,
 * and the lines rendered from that copy follow. The reply and each line are separate messages with
 * their own END, collected by the card through offer() and taken(). The models differ in bed size,
 * light, brightness and the sense of the threshold.
 */
#include "standins/hardware/gpib/sharp_jx.h"

#include "standins/hardware/kit/packed_line.h"
#include "standins/hardware/kit/scanner_page.h"

#include <algorithm>
#include <numeric>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr int kLongLine = 65000;
constexpr int kWrongLine = 8;
constexpr std::array<int, 5> kResolutions{300, 200, 150, 100, 75}; ///< by the digit of "D", from 1

/// The decimal number at `at`, up to the first character that is no digit; -1 when there is none.
int numberAt(const std::string& text, size_t& at)
{
    int value = -1;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::max(value, 0) * 10 + (text[at] - '0');
    return value;
}

/// The numbers of a list such as "128/128/128/128;" or "011,012,...", whatever separates them.
std::vector<int> numbers(const std::string& text, size_t at)
{
    std::vector<int> values;
    while (at < text.size()) {
        const int value = numberAt(text, at);
        if (value < 0)
            break;
        values.push_back(value);
        ++at;
    }
    return values;
}

int digitAt(const std::string& text, size_t at)
{
    return at < text.size() && text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : -1;
}

std::array<uint8_t, 256> identity()
{
    std::array<uint8_t, 256> table{};
    std::iota(table.begin(), table.end(), uint8_t{0});
    return table;
}

} // namespace

SharpJx::SharpJx(machine::Socket& socket, Bus& bus, int address, SharpModel model)
    : AddressedInstrument(socket, bus, address), model_(model)
{
    settings_.tables.fill(identity());
}

void SharpJx::command(uint8_t byte)
{
    takeAddress(byte);
    bus_.wake();
}

void SharpJx::interfaceClear()
{
    // Interface clear is the full stop for this scanner: it also ends a silence, the scan and a
    // half-received command. The settings stay, so a new start needs no new setup.
    listening_ = talking_ = silent_ = false;
    if (scanning_)
        log_.note("scan ended by interface clear");
    scanning_ = false;
    stopSending();
    received_.clear();
}

void SharpJx::heard(std::string text)
{
    if (text.size() < 2 || text[text.size() - 2] != '\r') {
        log_.sent("garbled command");
        return;
    }
    text.resize(text.size() - 2);
    log_.sent(text.size() > 40 ? text.substr(0, 40) + "... (" + std::to_string(text.size()) + " bytes)"
                               : text);
    if (!exchange())
        run(text);
}

void SharpJx::run(const std::string& text)
{
    const char letter = text.empty() ? ' ' : text[0];
    const bool jx300 = model_ == SharpModel::Jx300;
    switch (letter) {
    case 'B':
        if (const std::vector<int> values = numbers(text, 3); values.size() == 4 && text.starts_with("B0;"))
            std::ranges::copy(values, settings_.thresholds.begin());
        return;
    case 'T':
        settings_.type = digitAt(text, 1);
        return;
    case 'A':
        if (const std::vector<int> values = numbers(text, 3); values.size() == 4 && text.starts_with("A0;")) {
            // Position and size alternate: "A0;3,100,10,150;" sets x 3, w 100, y 10 and h 150.
            settings_.x = values[0];
            settings_.w = values[1];
            settings_.y = values[2];
            settings_.h = values[3];
        }
        return;
    case 'D': {
        const int digit = digitAt(text, 1);
        // "D1" selects 300 and "D5" 75; another digit or none gives 0, which start() refuses.
        settings_.dpi = digit >= 1 && digit <= 5 ? kResolutions[static_cast<size_t>(digit - 1)] : 0;
        return;
    }
    case 'C':
        settings_.mode = digitAt(text, 1);
        return;
    case 'L':
        if (jx300)
            settings_.light = digitAt(text, 1);
        return;
    case 'G':
        return gamma(text);
    case 'S':
        return start();
    default:
        return; // "E2", "F3" and the halftone are taken
    }
}

void SharpJx::gamma(const std::string& text)
{
    if (!text.starts_with("G0;")) {
        // Without tables, a sign at index 2 and a digit at 3 set the JX-300's brightness: "G1-2"
        // gives -2. Other forms, and the other model, get 0.
        const bool shifted =
            model_ == SharpModel::Jx300 && text.size() >= 4 && (text[2] == '+' || text[2] == '-');
        settings_.brightness = shifted ? (text[2] == '-' ? -1 : 1) * digitAt(text, 3) : 0;
        return;
    }
    const std::vector<int> values = numbers(text, 3);
    if (values.size() != 4 * 256) {
        log_.note("gamma tables of " + std::to_string(values.size()) + " values refused");
        return;
    }
    // Value 600 lands in table 2, entry 88. The clamp keeps a value above 255 from wrapping in the
    // byte.
    for (size_t i = 0; i < values.size(); ++i)
        settings_.tables[i / 256][i % 256] = static_cast<uint8_t>(std::clamp(values[i], 0, 255));
}

void SharpJx::start()
{
    const Settings& s = settings_;
    const bool jx300 = model_ == SharpModel::Jx300;
    const int wide = jx300 ? 213 : 293, high = jx300 ? 289 : 425;
    // The area's origin is at x 3, y 10, and the far edges are checked from there: on the JX-300,
    // x 3 with w 213 just fits, x 4 does not.
    const bool area =
        s.x >= 3 && s.y >= 10 && s.w > 0 && s.h > 0 && s.x - 3 + s.w <= wide && s.y - 10 + s.h <= high;
    const bool typed = s.mode >= 1 && s.mode <= 4 && s.type == (s.mode == 3 ? 2 : 1);
    const bool lit = !jx300 || (s.light >= 1 && s.light <= 4);
    if (!area || !typed || !lit || s.dpi == 0) {
        log_.note("start refused");
        return;
    }
    scan_ = s;
    // One unit is dpi / 25 pixels, a whole number at all five resolutions: w 100 at 300 dpi gives
    // 1200 pixels.
    pixels_ = s.w * s.dpi / 25;
    lines_ = s.h * s.dpi / 25;
    nextLine_ = 0;
    // heard() has counted the command already; the reply is an exchange of its own, and the faults
    // below are looked up by the new count.
    const bool struck = exchange();
    if (struck)
        return;
    // Only the reported width changes; the lines still have pixels_ pixels. Low byte first, 1200
    // pixels and 1800 lines make the reply B0h 04h 08h 07h.
    const int told = faults_.strikes(Fault::Long, exchanges_)    ? kLongLine
                     : faults_.strikes(Fault::Wrong, exchanges_) ? kWrongLine
                                                                 : pixels_;
    std::vector<uint8_t> reply{static_cast<uint8_t>(told), static_cast<uint8_t>(told >> 8),
                               static_cast<uint8_t>(lines_), static_cast<uint8_t>(lines_ >> 8)};
    if (faults_.strikes(Fault::Short, exchanges_))
        reply.resize(2);
    log_.answered("start, " + std::to_string(told) + " pixels, " + std::to_string(lines_) + " lines");
    queue(std::move(reply), true);
    scanning_ = true;
    startLines();
}

void SharpJx::queueLine()
{
    if (!scanning_ || nextLine_ >= lines_ || silent_)
        return;
    std::optional<std::vector<uint8_t>> line = lineWithRoom(nextLine_);
    if (!line)
        return;
    // Half a line still goes out with its END, and the next lines follow; the SC-7500 stops there
    // instead.
    if (faults_.strikes(Fault::Short, exchanges_)) {
        line->resize(line->size() / 2);
        log_.note("early END in line " + std::to_string(nextLine_));
    }
    ++nextLine_;
    queue(std::move(*line), true);
    if (nextLine_ < lines_)
        nextLineLater();
}

std::optional<BusByte> SharpJx::offer()
{
    return waiting();
}

void SharpJx::taken()
{
    outgoing_.pop_front();
}

std::vector<uint8_t> SharpJx::plane(int channel, int line) const
{
    const Settings& s = scan_;
    const int left = (s.x - 3) * s.dpi / 25;
    const int y = (s.y - 10) * s.dpi / 25 + line;
    std::vector<uint8_t> values(static_cast<size_t>(pixels_));
    pageLine(static_cast<PageChannel>(channel), y, left, s.dpi, s.dpi, values);
    const size_t table = static_cast<size_t>(channel);
    for (uint8_t& value : values) {
        // The table comes first, then brightness in steps of 16: +2 turns 240 into 272, held at
        // 255. Data to be packed into bits skips the brightness.
        value = s.tables[table][value];
        if (!bits(s) && model_ == SharpModel::Jx300)
            value = static_cast<uint8_t>(std::clamp(value + 16 * s.brightness, 0, 255));
    }
    if (!bits(s))
        return values;
    const int threshold = s.thresholds[table];
    return packBits(values.size(), [&](size_t i) {
        // The two models use the threshold in opposite senses. At 100, the JX-300 sets bits from
        // value 100 up, the other from 155 up.
        const int value = values[i];
        return model_ == SharpModel::Jx300 ? value >= threshold : 255 - value <= threshold;
    });
}

std::vector<uint8_t> SharpJx::rawLine(int line) const
{
    if (!colour(scan_)) {
        // The JX-300's lights 1 to 3 are red, green and blue; white light is gray.
        const int light = model_ == SharpModel::Jx300 ? scan_.light - 1 : 3;
        // start() kept the JX-300's light within 1 to 4, so the index runs from 0 to 3; in plane()
        // it picks the gamma table and threshold too.
        return plane(light, line);
    }
    return colourLine(line);
}

} // namespace qv::hardware
