/*
 * Imitates a frame buffer board driven by library calls, with live video copied in only when a
 * call needs it. follow() does that copying: it stores the camera's last whole frame if display is
 * live, the last field wait found sync and that frame is not already held. Calls that leave live
 * display or move pixels run follow() first, so they see the memory as if it had been refreshed
 * continuously. Transfers work on the rectangle set beforehand with setRect(), so that call must
 * come first.
 */
#include "standins/hardware/targa/targa_board.h"

#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/registration.h"

#include <algorithm>
#include <string>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kFrame = 1'000'000'000ns / 30;
constexpr Nanoseconds kField = kFrame / 2;
constexpr Nanoseconds kFieldTimeOut = 1s;
// Only these words of the mode record appear in the log; setMode() keeps the whole record all the
// same.
constexpr size_t kWatchedWords[] = {22, 26, 112, 240};

const Registration<TargaBoard> registration("targa");

} // namespace

TargaBoard::TargaBoard(machine::Socket& socket)
    : LibraryBoard(socket),
      width_(static_cast<int>(socket.number("Width", 512, 1, 1024))),
      height_(static_cast<int>(socket.number("Height", 480, 1, 1024))),
      bytes_(static_cast<int>(socket.number("Bytes", 2, 1, 4))),
      openAnswer_(static_cast<int16_t>(socket.number("Open", 0, INT16_MIN, INT16_MAX))),
      unusable_(socket.number("Unusable", 0, 0, 1) != 0),
      memory_(static_cast<size_t>(width_) * height_ * bytes_, 0)
{
    setTpModeWord(record_, 112, 5);
    setTpModeWord(record_, 240, 255);
}

TargaBoard* TargaBoard::plugged()
{
    return static_cast<TargaBoard*>(machine::findPluggedDevice("targa"));
}

int16_t TargaBoard::open()
{
    spendCallTime();
    log_.sent("open");
    log_.answered(std::to_string(openAnswer_));
    return openAnswer_;
}

void TargaBoard::close()
{
    spendCallTime();
    log_.sent("close");
    live_ = false;
}

int16_t TargaBoard::value(int parameter) const
{
    spendCallTime();
    switch (parameter) {
    case TPV_WIDTH:
        return static_cast<int16_t>(width_);
    case TPV_HEIGHT:
        return static_cast<int16_t>(height_);
    case TPV_BYTESPERPIXEL:
        return static_cast<int16_t>(bytes_);
    case TPV_MEMORYPAGES:
        return 1;
    case TPV_DISPLAYSETTING:
        return 2;
    default:
        return 0;
    }
}

void TargaBoard::setDisplay(int mode)
{
    spendCallTime();
    log_.sent("display " + std::to_string(mode));
    // Must run before the flag changes: when live display ends, this is the last chance to bring
    // in the frame that should remain.
    follow();
    live_ = mode == TPD_LIVE;
}

void TargaBoard::setMode(const TpModeRecord& record)
{
    spendCallTime();
    std::string words = "mode";
    for (const size_t offset : kWatchedWords)
        words += " " + std::to_string(offset) + "=" + std::to_string(tpModeWord(record, offset));
    log_.sent(words);
    record_ = record;
}

void TargaBoard::stop()
{
    spendCallTime();
    log_.sent("stop");
    follow();
    // A grab is logged only when live display really left a frame in the memory; after a failed
    // field wait or a second stop there is nothing to report.
    if (live_ && synced_ && stored_)
        logGrabbed(*stored_);
    live_ = false;
}

void TargaBoard::waitField()
{
    spendCallTime();
    // The result outlasts this call: after a failed wait follow() stores nothing until a later
    // wait succeeds.
    synced_ = !faults_.strikes(Fault::Busy, ++fields_);
    if (!synced_) {
        socket_.spend(kFieldTimeOut);
        log_.note("no sync, the wait for a field is abandoned");
        return;
    }
    // Fields start at multiples of 16,666,666 ns. At 20,000,000 ns the current field is 3,333,334
    // ns old, so 13,333,332 ns are spent. Exactly on a boundary the wait lasts a whole field.
    const Nanoseconds intoField = socket_.now() % kField;
    socket_.spend(kField - intoField);
}

void TargaBoard::setLockSetting(int16_t value)
{
    spendCallTime();
    lockSetting_ = value;
}

void TargaBoard::setGenlock(int16_t state)
{
    spendCallTime();
    log_.sent("genlock " + std::to_string(state));
    genlock_ = state;
}

void TargaBoard::setInput(int16_t input)
{
    spendCallTime();
    log_.sent("input " + std::to_string(input));
    input_ = input;
}

void TargaBoard::setRect(int left, int top, int right, int bottom)
{
    spendCallTime();
    // Corners are cut to the range of a short, not to the frame; transfer() deals with the parts
    // that lie outside.
    rect_ = {clampToShort(left), clampToShort(top), clampToShort(right), clampToShort(bottom)};
}

/// Live display writes every frame into the memory as it arrives, while the camera is in sync.
void TargaBoard::follow()
{
    const std::optional<uint32_t> frame = camera_.lastWhole();
    if (live_ && synced_ && frame && stored_ != frame)
        store(*frame);
}

void TargaBoard::encode(uint8_t red, uint8_t green, uint8_t blue, uint8_t* pixel) const
{
    switch (bytes_) {
    case 1:
        pixel[0] = red;
        return;
    case 2: {
        // Red 255, green 128, blue 0 pack to 7E00h, stored as 00h, 7Eh.
        const auto word = static_cast<uint16_t>((red >> 3) << 10 | (green >> 3) << 5 | blue >> 3);
        pixel[0] = static_cast<uint8_t>(word);
        pixel[1] = static_cast<uint8_t>(word >> 8);
        return;
    }
    default:
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
        if (bytes_ == 4)
            pixel[3] = 0;
    }
}

void TargaBoard::store(uint32_t frame)
{
    stored_ = frame;
    std::vector<uint16_t> samples(static_cast<size_t>(width_) * 3);
    std::vector<uint16_t> gray(static_cast<size_t>(width_));
    for (int y = 0; y < height_; ++y) {
        cameraLine(frame, y, 0, 3, 8, samples);
        cameraLine(frame, y, 0, 1, 8, gray);
        uint8_t* row = memory_.data() + static_cast<size_t>(height_ - 1 - y) * width_ * bytes_;
        for (int x = 0; x < width_; ++x) {
            const uint16_t* rgb = &samples[static_cast<size_t>(x) * 3];
            // One byte a pixel takes the gray pattern, not a colour channel.
            if (bytes_ == 1)
                row[x] = static_cast<uint8_t>(gray[static_cast<size_t>(x)]);
            else
                encode(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                       static_cast<uint8_t>(rgb[2]), row + static_cast<size_t>(x) * bytes_);
        }
    }
}

template <class Move>
void TargaBoard::transfer(size_t bytes, Move move)
{
    spendCallTime();
    follow();
    const RECT r = rect_;
    size_t index = 0;
    // Right and bottom are inclusive: a rectangle from 0, 0 to 9, 0 covers 10 pixels, or 20 bytes
    // at 2 bytes a pixel. The transfer ends early when the buffer runs out, even in the middle of
    // a pixel.
    for (int line = r.top; line <= r.bottom && index < bytes; ++line) {
        for (int x = r.left; x <= r.right && index < bytes; ++x) {
            const bool inside = line >= 0 && line < height_ && x >= 0 && x < width_;
            // The index advances for pixels outside the frame too, which keeps the rest of the
            // buffer aligned with the rectangle. A read leaves their bytes untouched, and a write
            // drops them.
            for (int b = 0; b < bytes_ && index < bytes; ++b, ++index) {
                if (inside)
                    move(memory_[(static_cast<size_t>(line) * width_ + x) * bytes_ + b], index);
            }
        }
    }
}

void TargaBoard::read(std::span<uint8_t> bytes)
{
    transfer(bytes.size(), [&](uint8_t& memory, size_t index) { bytes[index] = memory; });
}

void TargaBoard::write(std::span<const uint8_t> bytes)
{
    // Has to precede transfer(), whose follow() may store the current live frame and note its
    // number. The written bytes then lie on top of it until a newer frame is stored.
    stored_.reset();
    transfer(bytes.size(), [&](uint8_t& memory, size_t index) { memory = bytes[index]; });
}

void TargaBoard::clear(int left, int top, int right, int bottom, uint8_t value)
{
    spendCallTime();
    log_.sent("clear");
    // In live display the next follow() may therefore store the current frame over the cleared
    // area.
    stored_.reset();
    for (int line = std::max(top, 0); line <= std::min(bottom, height_ - 1); ++line) {
        // Both edges are inclusive after clipping: left -5 and right 2 clear pixels 0, 1 and 2.
        // The value fills every byte of a pixel, so FFh at 2 bytes a pixel gives the word FFFFh.
        for (int x = std::max(left, 0); x <= std::min(right, width_ - 1); ++x)
            std::fill_n(memory_.begin() +
                            static_cast<std::ptrdiff_t>((static_cast<size_t>(line) * width_ + x) * bytes_),
                        bytes_, value);
    }
}

} // namespace qv::hardware
