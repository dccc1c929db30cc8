/*
 * Fills the board's three memory planes with camera frames and reads and writes their pixels line
 * by line. snap() waits for one frame, while startLive() only sets live_ and leaves the copying to
 * follow(), which readLine() and stop() call when the newest frame matters. For deep samples
 * store(), readLine() and writeLine() share one split over two planes, so the three must change
 * together. Channel and gain take effect when a frame is stored; changing them leaves pixels
 * already in memory alone.
 */
#include "standins/hardware/mfg/mfg_board.h"

#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/registration.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kGrabTimeOut = 1s;
constexpr std::array<std::array<uint16_t, 2>, 4> kChannelSizes = {
    {{640, 480}, {512, 512}, {768, 574}, {640, 480}}};
// Quarters by gain code, which digitise() divides by 4: a sample of 200 becomes 150, 200, 50 and
// 100 for codes 0 to 3.
constexpr std::array<int, 4> kStepOfGain = {3, 4, 1, 2};
constexpr std::array<int, 4> kCameraBits = {8, 10, 12, 16};
constexpr uint16_t kXillixState = 0x83;
constexpr int16_t kXillixStopped = 2;

const Registration<MfgBoard> registration("mfg");

// An unknown name throws from the constructor's initialiser list, so no board comes to exist with
// a module that was not chosen.
MfgBoard::Module moduleOf(const std::string& name)
{
    if (name == "amclr")
        return MfgBoard::Module::Colour;
    if (name == "amdig")
        return MfgBoard::Module::Digital;
    if (name == "amvs")
        return MfgBoard::Module::Monochrome;
    throw machine::PlugError("Acquisition must be amvs, amclr or amdig");
}

/// Visits the `count` pixels of the memory from (x, y) on as (i, index in a plane), cut at the line's end;
/// none when (x, y) lies outside the memory.
template <class Visit>
void eachPixel(int x, int y, int count, Visit visit)
{
    constexpr int kSide = MfgBoard::kSide;
    if (y < 0 || y >= kSide || x < 0 || x >= kSide)
        return;
    const size_t first = static_cast<size_t>(y) * kSide + static_cast<size_t>(x);
    for (int i = 0; i < std::min(count, kSide - x); ++i)
        visit(i, first + static_cast<size_t>(i));
}

// Stores the low byte first; the caller must leave room for two bytes from `at` on.
void putWord(std::span<uint8_t> record, size_t at, uint16_t value)
{
    record[at] = static_cast<uint8_t>(value);
    record[at + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

MfgBoard::MfgBoard(machine::Socket& socket)
    : AiBoard(socket),
      cameraMode(static_cast<int16_t>(socket.number("Camera", 2))),
      module_(moduleOf(socket.text("Acquisition", "amvs")))
{
    // Both tables are indexed by the value of Module, so their order must follow the enumeration:
    // monochrome, colour, digital.
    constexpr std::array<int, 3> kOwnSlot = {3, 2, 4};
    constexpr std::array<uint16_t, 3> kCode = {0xCB, 0xCA, 0xCC};
    const auto index = static_cast<size_t>(module_);
    slot_ = static_cast<int>(socket.number("Slot", kOwnSlot[index], 0, 31));
    putWord(record_, kMfgModuleCode, kCode[index]);
    putWord(record_, kMfgDisplayKind, static_cast<uint16_t>(socket.number("Display", 1, 0, 15)));
    putWord(record_, kMfgColour, module_ == Module::Colour ? 1 : 0);
    for (size_t c = 0; c < kChannelSizes.size(); ++c) {
        // Each channel takes four bytes, width then height: channel 2 has its width at offset 8
        // and its height at offset 10 of the table.
        putWord(record_, kMfgChannelSizes + 4 * c, kChannelSizes[c][0]);
        putWord(record_, kMfgChannelSizes + 4 * c + 2, kChannelSizes[c][1]);
    }
    for (std::vector<uint8_t>& plane : memory_)
        plane.assign(static_cast<size_t>(kSide) * kSide, 0);
}

// The cast relies on the name "mfg" being registered for this class above. A null pointer stays
// null through it, which callers use to tell that no board is plugged.
MfgBoard* MfgBoard::plugged()
{
    return static_cast<MfgBoard*>(machine::findPluggedDevice("mfg"));
}

std::optional<int16_t> MfgBoard::configuration(std::string_view /*file*/)
{
    return std::nullopt;
}

void MfgBoard::query(uint16_t /*request*/, std::span<uint16_t> /*words*/) {}

void MfgBoard::request(std::string_view what)
{
    log_.sent(what);
}

void MfgBoard::readMemory(uint32_t /*address*/, std::span<uint8_t> bytes)
{
    std::ranges::fill(bytes, 0xFF);
}

void MfgBoard::writeMemory(uint32_t /*address*/, std::span<const uint8_t> /*bytes*/) {}

uint16_t MfgBoard::readRegister(int16_t /*space*/, uint16_t address, int16_t /*bits*/)
{
    spendCallTime();
    // The slot sits from bit 3 upwards, so slot 3 reads as 18h; other addresses read 0.
    return address == 0xFA80 ? static_cast<uint16_t>(slot_ << 3) : uint16_t{0};
}

int MfgBoard::bits() const
{
    return module_ == Module::Digital ? kCameraBits[static_cast<size_t>(cameraMode & 3)] : 8;
}

// Anything but the first or third plane selects the second, MFGP_ALL included; writeLine() relies
// on that when it writes one plane while all are selected.
int MfgBoard::planeIndex() const
{
    return planes_ == MFGP_FIRST ? 0 : planes_ == MFGP_THIRD ? 2 : 1;
}

void MfgBoard::setPlanes(int16_t planes)
{
    planes_ = planes;
}

void MfgBoard::clear()
{
    log_.sent("clear");
    for (std::vector<uint8_t>& plane : memory_)
        std::ranges::fill(plane, 0);
    // Forgetting the shown frame lets running live acquisition store the last whole frame again at
    // the next read, instead of leaving the memory black until a newer one is complete.
    shown_.reset();
}

// The digital module's samples bypass the gain, since the cut to 255 would destroy those deeper
// than 8 bits.
uint16_t MfgBoard::digitise(uint16_t sample) const
{
    if (module_ == Module::Digital)
        return sample;
    const int step = kStepOfGain[static_cast<size_t>(gains_[static_cast<size_t>(channel_ & 3)] & 3)];
    return static_cast<uint16_t>(std::clamp(sample * step / 4, 0, 255));
}

void MfgBoard::store(uint32_t frame)
{
    const bool colour = module_ == Module::Colour;
    const int channels = colour ? 3 : 1;
    const int depth = bits();
    std::vector<uint16_t> samples(static_cast<size_t>(kSide) * channels);
    for (int y = 0; y < kSide; ++y) {
        std::ranges::fill(samples, 0);
        // Other channels keep the zeros filled in above, which makes them black.
        if (channel_ == 0)
            cameraLine(frame, y, 0, channels, depth, samples);
        const size_t row = static_cast<size_t>(y) * kSide;
        for (size_t x = 0; x < static_cast<size_t>(kSide); ++x) {
            if (colour) {
                for (size_t c = 0; c < 3; ++c)
                    memory_[c][row + x] = static_cast<uint8_t>(digitise(samples[3 * x + c]));
                continue;
            }
            const uint16_t value = digitise(samples[x]);
            // At 12 bits a sample of ABCh puts ABh in the second plane and 0Ch in the third. At 8
            // bits the shift is 0 and the mask empty, so the third plane becomes 0.
            memory_[1][row + x] = static_cast<uint8_t>(value >> (depth - 8));
            memory_[2][row + x] = static_cast<uint8_t>(value & ((1 << (depth - 8)) - 1));
        }
    }
}

// Copies a frame only when it differs from the one shown, so repeated line reads within a frame
// cost no new store and keep what writeLine() put there. Before the first whole frame, or when not
// live, the memory stays as it is.
void MfgBoard::follow()
{
    const std::optional<uint32_t> whole = camera_.lastWhole();
    if (live_ && whole && shown_ != whole) {
        shown_ = whole;
        store(*whole);
    }
}

void MfgBoard::snap()
{
    log_.sent("grab");
    live_ = false;
    grab(trigger == 0, [this](uint32_t frame) { store(frame); });
    if (!camera_.wait(kGrabTimeOut))
        log_.note("no sync, the grab is abandoned");
}

void MfgBoard::startLive()
{
    log_.sent("live");
    shown_.reset();
    live_ = true;
}

void MfgBoard::stop()
{
    log_.sent("stop");
    // Must come before live_ is cleared, as follow() does nothing once live acquisition is off;
    // the last whole frame would be missed.
    follow();
    live_ = false;
}

// -1 only asks. Another value outside 0 to 3 is logged but leaves the channel, so the result is
// the channel in force, not necessarily the one requested.
int16_t MfgBoard::channel(int16_t value)
{
    if (value == -1)
        return channel_;
    log_.sent("channel " + std::to_string(value));
    if (value >= 0 && value <= 3)
        channel_ = value;
    return channel_;
}

int16_t MfgBoard::gain(uint32_t stage, int16_t code)
{
    // Only the low two bits of the stage count: 102h, as MFGSTAGE makes it for channel 2, selects
    // gains_[2].
    int16_t& kept = gains_[stage & 3];
    if (code == -1)
        return kept;
    log_.sent("gain " + std::to_string(code));
    kept = static_cast<int16_t>(code & 3);
    return kept;
}

// Pixels beyond the right edge are not delivered: x = 1000 with count 100 fills 24 and leaves the
// rest of the buffer untouched. A camera deeper than 8 bits needs two bytes a pixel when all
// planes are selected. A null buffer still brings the memory up to date.
void MfgBoard::readLine(int x, int y, int count, uint8_t* buffer)
{
    follow();
    if (!buffer)
        return;
    const int depth = bits();
    eachPixel(x, y, count, [&](int i, size_t pixel) {
        if (planes_ != MFGP_ALL) {
            buffer[i] = memory_[static_cast<size_t>(planeIndex())][pixel];
        } else if (module_ == Module::Colour) {
            buffer[i] = static_cast<uint8_t>((memory_[0][pixel] + memory_[1][pixel] + memory_[2][pixel]) / 3);
        } else if (depth > 8) {
            // Joins what store() split: ABh and 0Ch at 12 bits give ABCh, handed out as BCh, 0Ah.
            const auto sample = static_cast<uint16_t>(memory_[1][pixel] << (depth - 8) | memory_[2][pixel]);
            buffer[2 * i] = static_cast<uint8_t>(sample);
            buffer[2 * i + 1] = static_cast<uint8_t>(sample >> 8);
        } else {
            buffer[i] = memory_[1][pixel];
        }
    });
}

void MfgBoard::writeLine(int x, int y, int count, const uint8_t* buffer, bool onePlane)
{
    if (!buffer)
        return;
    const int depth = bits();
    eachPixel(x, y, count, [&](int i, size_t pixel) {
        if (onePlane || planes_ != MFGP_ALL) {
            memory_[static_cast<size_t>(planeIndex())][pixel] = buffer[i];
        } else if (depth > 8 && module_ == Module::Digital) {
            const auto sample = static_cast<uint16_t>(buffer[2 * i] | buffer[2 * i + 1] << 8);
            memory_[1][pixel] = static_cast<uint8_t>(sample >> (depth - 8));
            memory_[2][pixel] = static_cast<uint8_t>(sample & ((1 << (depth - 8)) - 1));
        } else {
            memory_[1][pixel] = buffer[i];
        }
    });
}

void MfgBoard::writeField(uint16_t field, int16_t bits, int16_t value)
{
    // Keeps the low `bits` bits, with the width held to 1 to 15 so that the result is not
    // negative: 183h written with 8 bits is kept as 83h.
    const int16_t kept = static_cast<int16_t>(value & ((1 << std::clamp<int16_t>(bits, 1, 15)) - 1));
    fields_[field] = kept;
    char line[48];
    std::snprintf(line, sizeof line, "field %X:%d %d", field, bits, kept);
    log_.sent(line);
    if (field == kXillixState && kept == kXillixStopped && live_) {
        // Live acquisition ends first, so follow() cannot replace the frame stored here with a
        // later one.
        live_ = false;
        grabFrame([this](uint32_t frame) { store(frame); });
        camera_.wait(kGrabTimeOut);
    }
}

int16_t MfgBoard::readField(uint16_t field) const
{
    const auto found = fields_.find(field);
    return found == fields_.end() ? int16_t{0} : found->second;
}

} // namespace qv::hardware
