/*
 * Imitates a digitiser with one frame memory: camera lines of the selected channel pass through
 * the two voltages into bytes that callers read line by line. Live mode only sets a flag, and the
 * current frame is copied when memory access is opened; a single grab instead hands over a
 * callback that stores its frame. Both paths end in store(), which notes the frame number so that
 * opening the access does not convert the same frame twice. Channel and voltages therefore act
 * when a frame is stored, not when it is read.
 */
#include "standins/hardware/scorpion/scorpion_board.h"

#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/registration.h"

#include <algorithm>
#include <string>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kNtscFrame = 1'000'000'000ns / 30;
constexpr Nanoseconds kPalFrame = 40ms;
constexpr Nanoseconds kGrabTimeOut = 1s;
constexpr int kContinuous = 192;
constexpr int kSingle = 128;

// The name must match the one that plugged() looks up, because the cast there is unchecked.
const Registration<ScorpionBoard> registration("scorpion");

} // namespace

ScorpionBoard::ScorpionBoard(machine::Socket& socket)
    : LibraryBoard(socket), memory_(static_cast<size_t>(kWidth) * kHeight, 0)
{
}

ScorpionBoard* ScorpionBoard::plugged()
{
    return static_cast<ScorpionBoard*>(machine::findPluggedDevice("scorpion"));
}

void ScorpionBoard::init(int hsync, int vstart, int vend)
{
    spendCallTime();
    log_.sent("init " + std::to_string(hsync) + " " + std::to_string(vstart) + " " + std::to_string(vend));
}

void ScorpionBoard::setMemoryAccess(bool open)
{
    spendCallTime();
    access_ = open;
    const std::optional<uint32_t> frame = camera_.lastWhole();
    if (open && live_ && frame && stored_ != frame)
        store(*frame);
}

void ScorpionBoard::acquire(int mode)
{
    spendCallTime();
    if (mode == kContinuous) {
        log_.sent("live");
        live_ = true;
        return;
    }
    if (mode != kSingle)
        return log_.sent("acquire " + std::to_string(mode) + ", refused");
    log_.sent("grab");
    // Leaving live mode keeps a later setMemoryAccess() from replacing the grabbed frame with a
    // newer one.
    live_ = false;
    grabFrame([this](uint32_t frame) { store(frame); }, faults_.strikes(Fault::Busy, ++grabs_));
}

void ScorpionBoard::waitGrab()
{
    if (!camera_.wait(kGrabTimeOut))
        log_.note("no sync, the grab is abandoned");
}

int ScorpionBoard::mode() const
{
    spendCallTime();
    return live_ ? kContinuous : 0;
}

void ScorpionBoard::setStandard(bool pal)
{
    spendCallTime();
    log_.sent(pal ? "standard PAL" : "standard NTSC");
    pal_ = pal;
    camera_.setPeriod(pal ? kPalFrame : kNtscFrame);
}

void ScorpionBoard::clear(uint8_t value, int first, int count)
{
    spendCallTime();
    log_.sent("clear");
    // Positions count in units of 1024 bytes: first 2 and count 3 fill bytes 2048 to 5119.
    // Negative arguments become 0, and both ends stop at the memory's 307200 bytes.
    const size_t begin = std::min(memory_.size(), static_cast<size_t>(std::max(first, 0)) * 1024);
    const size_t end = std::min(memory_.size(), begin + static_cast<size_t>(std::max(count, 0)) * 1024);
    // The memory no longer matches a frame, so live mode may store the current one again.
    stored_.reset();
    std::fill(memory_.begin() + static_cast<std::ptrdiff_t>(begin),
              memory_.begin() + static_cast<std::ptrdiff_t>(end), value);
}

void ScorpionBoard::setChannel(int channel)
{
    spendCallTime();
    if (channel < 0 || channel > 3)
        return log_.sent("channel " + std::to_string(channel) + ", refused");
    log_.sent("channel " + std::to_string(channel));
    channel_ = channel;
}

void ScorpionBoard::setVoltages(uint8_t lower, uint8_t upper)
{
    spendCallTime();
    log_.sent("voltage " + std::to_string(lower) + " " + std::to_string(upper));
    lower_ = lower;
    upper_ = upper;
}

uint8_t ScorpionBoard::digitise(uint16_t sample) const
{
    if (upper_ <= lower_)
        return sample >= lower_ ? 255 : 0;
    // With voltages 30 and 200, sample 115 gives 85 * 255 / 170 = 127. The arithmetic is signed,
    // so a sample below the lower voltage goes negative and is cut to 0.
    return static_cast<uint8_t>(std::clamp((sample - lower_) * 255 / (upper_ - lower_), 0, 255));
}

void ScorpionBoard::store(uint32_t frame)
{
    stored_ = frame;
    std::vector<uint16_t> samples(kWidth);
    for (int y = 0; y < kHeight; ++y) {
        std::ranges::fill(samples, 0);
        if (channel_ == 0)
            cameraLine(frame, y, 0, 1, 8, samples);
        std::ranges::transform(samples, memory_.begin() + static_cast<std::ptrdiff_t>(y) * kWidth,
                               [this](uint16_t sample) { return digitise(sample); });
    }
}

void ScorpionBoard::readLine(int x, int y, std::span<uint8_t> pixels)
{
    if (!access_) {
        std::ranges::fill(pixels, 0xFF);
        return;
    }
    if (y < 0 || y >= kHeight || x < 0 || x >= kWidth)
        return;
    // A read of 100 pixels from x 600 copies 40 and leaves the other 60 untouched.
    const size_t count = std::min(pixels.size(), static_cast<size_t>(kWidth - x));
    std::copy_n(memory_.begin() + static_cast<std::ptrdiff_t>(y) * kWidth + x, count, pixels.begin());
}

} // namespace qv::hardware
