/*
 * Simulates a frame grabber through the calls of its library, each of which spends a fixed call
 * time. A single grab stores its frame when the camera completes it, while continuous grabbing
 * only sets a flag and line() fetches the newest whole frame when the program looks. Both ways go
 * through store(), which digitises a frame into the selected buffer and remembers its number.
 */
#include "standins/hardware/ip8/ip8_board.h"

#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/registration.h"

#include <algorithm>
#include <string>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kCallTime = 25us;
constexpr Nanoseconds kNtscFrame = 1'000'000'000ns / 30;
constexpr Nanoseconds kPalFrame = 40ms;
constexpr Nanoseconds kSyncPulse = 500us;
constexpr size_t kVgaStateOffset = 0x74;

const Registration<Ip8Board> registration("ip8");

} // namespace

Ip8Board::Ip8Board(machine::Socket& socket)
    : LibraryBoard(socket, kCallTime),
      pal_(socket.number("Standard", 0, 0, 1) != 0),
      firstStatus_(static_cast<uint8_t>(socket.number("Status", 0, 0, 255))),
      displayKind_(static_cast<uint8_t>(socket.number("Display", 2, 0, 255))),
      buffers_(static_cast<size_t>(socket.number("Buffers", 4, 1, 16)),
               std::vector<uint8_t>(static_cast<size_t>(width()) * height(), 0))
{
    camera_.setPeriod(frame());
    images_[1][kVgaStateOffset] = 0x08;
}

Ip8Board* Ip8Board::plugged()
{
    // The cast relies on the name "ip8" being registered for this class alone; the two strings
    // must stay the same.
    return static_cast<Ip8Board*>(machine::findPluggedDevice("ip8"));
}

machine::Nanoseconds Ip8Board::frame() const
{
    return pal_ ? kPalFrame : kNtscFrame;
}

uint8_t Ip8Board::status()
{
    spendCallTime();
    // The configured status shows only until the board has started; a setting of 0 never reports
    // anything else.
    if (started_ || firstStatus_ == 0)
        return 0;
    return firstStatus_;
}

void Ip8Board::reset(bool reset)
{
    spendCallTime();
    log_.sent(reset ? "reset" : "start");
    // A status of 250 is cleared by a reset, after which a start succeeds. Any other nonzero
    // status stays, and started_ stays false.
    if (reset && firstStatus_ == 250)
        firstStatus_ = 0;
    started_ = !reset && firstStatus_ == 0;
}

void Ip8Board::close()
{
    spendCallTime();
    log_.sent("close");
    continuous_ = false;
}

void Ip8Board::note(std::string_view call, std::span<const int> values)
{
    spendCallTime();
    std::string line(call);
    for (const int value : values)
        line += " " + std::to_string(value);
    log_.sent(line);
}

bool Ip8Board::inSync() const
{
    spendCallTime();
    if (faults_.on(Fault::Busy))
        return false;
    // A pulse opens each half frame. In PAL that is every 20 ms: at 40.3 ms the remainder is 0.3
    // ms and the answer true, at 41 ms it is 1 ms and false.
    return socket_.now() % (frame() / 2) < kSyncPulse;
}

void Ip8Board::grabOne()
{
    spendCallTime();
    log_.sent("grab");
    // grabs_ rises with every single grab and every stop of a continuous one, and the busy fault
    // is chosen by that number.
    grabFrame([this](uint32_t frame) { store(frame); }, faults_.strikes(Fault::Busy, ++grabs_));
}

void Ip8Board::grabContinuously(bool on)
{
    spendCallTime();
    log_.sent(on ? "continuous 1" : "continuous 0");
    if (on) {
        // Nothing is stored yet: frames reach the buffer when line() is called or when grabbing
        // stops.
        continuous_ = true;
        return;
    }
    if (!continuous_) {
        // Stopping ends a single grab too, such as one that waits for a sync that never came.
        if (camera_.grabbing()) {
            camera_.abandon();
            log_.note("the grab is stopped");
        }
        return;
    }
    // With the flag cleared, grabbing() depends on the camera alone and so follows this last grab.
    continuous_ = false;
    // The grab ends with the next whole frame.
    grabFrame([this](uint32_t frame) { store(frame); }, faults_.strikes(Fault::Busy, ++grabs_));
}

bool Ip8Board::grabbing()
{
    spendCallTime();
    return continuous_ || camera_.grabbing();
}

uint8_t Ip8Board::digitise(uint16_t sample) const
{
    // Contrast 32 and brightness 32 leave a sample unchanged. Contrast 64 and brightness 30 turn
    // 100 into 200 - 8 = 192.
    return static_cast<uint8_t>(std::clamp(sample * contrast / 32 + 4 * (brightness - 32), 0, 255));
}

void Ip8Board::store(uint32_t number)
{
    stored_ = number;
    // A buffer number past the end selects the last buffer: with four buffers, 7 means index 3.
    // fill() and line() limit it the same way.
    std::vector<uint8_t>& buffer = buffers_[std::min<size_t>(grabInto, buffers_.size() - 1)];
    std::vector<uint16_t> samples(static_cast<size_t>(width()));
    for (int y = 0; y < height(); ++y) {
        std::ranges::fill(samples, 0);
        // Other channels carry no picture: their samples stay 0 but still pass through the
        // brightness setting.
        if (channel == 0)
            cameraLine(number, y, 0, 1, 8, samples);
        std::ranges::transform(samples, buffer.begin() + static_cast<std::ptrdiff_t>(y) * width(),
                               [this](uint16_t sample) { return digitise(sample); });
    }
}

void Ip8Board::fill(uint8_t value)
{
    spendCallTime();
    log_.sent("fill");
    // Forgetting the frame number lets line() store the current frame again over the fill during
    // continuous grabbing.
    stored_.reset();
    std::ranges::fill(buffers_[std::min<size_t>(grabInto, buffers_.size() - 1)], value);
}

std::span<uint8_t> Ip8Board::line(int y)
{
    spendCallTime();
    if (continuous_) {
        // Comparing numbers avoids digitising the same frame for every line read.
        if (const std::optional<uint32_t> number = camera_.lastWhole(); number && number != stored_)
            store(*number);
    }
    if (y < 0 || y >= height())
        return {};
    // The span refers to the buffer itself, so writes through it change the stored picture and a
    // later store or fill changes what it shows.
    std::vector<uint8_t>& buffer = buffers_[std::min<size_t>(grabInto, buffers_.size() - 1)];
    return std::span(buffer).subspan(static_cast<size_t>(y) * width(), static_cast<size_t>(width()));
}

} // namespace qv::hardware
