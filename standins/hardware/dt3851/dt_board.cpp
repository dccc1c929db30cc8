/*
 * Models a frame grabber as a map of frames that share one address space and are filled from a
 * clocked camera. Time drives the picture: acquire() leaves a callback that stores the grabbed
 * frame later, while live pictures are brought up to date only when follow() runs, as it does
 * before a memory read, a copy or a stop. Both paths end in store(), which passes each sample
 * through digitise(). average() instead waits for its frames itself and writes the result at the
 * end. Pixel bytes are created, as zeros, on a frame's first use.
 */
#include "standins/hardware/dt3851/dt_board.h"

#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/registration.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

// A frame lasts at most 40 ms, so a full second passes only when the camera does not sync.
constexpr Nanoseconds kAverageTimeOut = 1s;
constexpr int kDisplayWidth = 768;
constexpr int kDisplayHeight = 512;

// The name must equal the one that plugged() looks up, because its static_cast takes the device
// found there for a DtBoard.
const Registration<DtBoard> registration("dt3851");

// Writes the low byte first: 768, which is 300h, becomes 00 03 00 00. The record needs four bytes
// from the given offset on.
void putDoubleWord(std::span<uint8_t> record, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        record[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool sameName(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

DtBoard::DtBoard(machine::Socket& socket)
    : AiBoard(socket),
      vga_(socket.text("Display", "monitor") == "vga"),
      memoryBytes_(static_cast<size_t>(socket.number("Memory", 4, 1, 1024)) << 20),
      openAnswer_(static_cast<int16_t>(socket.number("Open", 0))),
      configured_(socket.number("Configuration", 1) != 0)
{
    // The display frame takes 768 / 8 x 8 x 512 = 393216 bytes from address 0, so the first
    // allocated frame starts at 60000h.
    frames_[kDisplay] = Frame{0, kDisplayWidth, kDisplayHeight, 8, {}};
    nextBase_ = static_cast<uint32_t>(frames_[kDisplay].size());
}

DtBoard* DtBoard::plugged()
{
    return static_cast<DtBoard*>(machine::findPluggedDevice("dt3851"));
}

std::optional<int16_t> DtBoard::configuration(std::string_view file)
{
    spendCallTime();
    // Either slash ends the directory part, and a name without one is compared whole.
    const size_t slash = file.find_last_of("\\/");
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    return configured_ && sameName(name, "dt3851.rlm") ? std::optional<int16_t>(1) : std::nullopt;
}

void DtBoard::query(uint16_t request, std::span<uint16_t> words)
{
    spendCallTime();
    // Offsets count bytes while the span counts words, so 7Ah is word 61. A span too short for the
    // word is left untouched.
    if (request == 0x7E33 && words.size() > 0x7A / 2)
        words[0x7A / 2] = vga_ ? 1 : 0;
    if (request == 0x7E04 && words.size() > 0x3E / 2)
        words[0x3E / 2] = vga_ ? 8 : 0;
}

void DtBoard::request(std::string_view what)
{
    spendCallTime();
    log_.sent(what);
}

DtBoard::Frame* DtBoard::frameAt(uint32_t address, size_t& offset)
{
    for (auto& [id, frame] : frames_) {
        // Subtracting the base before comparing avoids a sum that could wrap at the top of the
        // address range.
        if (address >= frame.base && address - frame.base < frame.size()) {
            offset = address - frame.base;
            if (frame.bytes.empty())
                frame.bytes.assign(frame.size(), 0);
            return &frame;
        }
    }
    return nullptr;
}

void DtBoard::readMemory(uint32_t address, std::span<uint8_t> bytes)
{
    spendCallTime();
    // Without this a live display frame would be read as it stood at the last update.
    follow();
    while (!bytes.empty()) {
        size_t offset = 0;
        const Frame* frame = frameAt(address, offset);
        // One pass handles the part of the request that lies in a single frame, so a read may run
        // across several. An address outside all frames advances by one byte, as the next one may
        // already belong to a frame.
        const size_t count = frame ? std::min(bytes.size(), frame->size() - offset) : 1;
        if (frame)
            std::copy_n(frame->bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, bytes.begin());
        else
            bytes[0] = 0xFF;
        bytes = bytes.subspan(count);
        address += static_cast<uint32_t>(count);
    }
}

void DtBoard::writeMemory(uint32_t address, std::span<const uint8_t> bytes)
{
    spendCallTime();
    while (!bytes.empty()) {
        size_t offset = 0;
        Frame* frame = frameAt(address, offset);
        const size_t count = frame ? std::min(bytes.size(), frame->size() - offset) : 1;
        if (frame)
            std::copy_n(bytes.begin(), count, frame->bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        bytes = bytes.subspan(count);
        address += static_cast<uint32_t>(count);
    }
}

uint16_t DtBoard::readRegister(int16_t /*space*/, uint16_t /*address*/, int16_t /*bits*/)
{
    spendCallTime();
    return 0xFFFF;
}

int16_t DtBoard::open(int16_t configuration)
{
    spendCallTime();
    log_.sent("open " + std::to_string(configuration));
    return openAnswer_;
}

void DtBoard::reset()
{
    spendCallTime();
    log_.sent("reset");
    // The allocated frames survive a reset. Only the note of the first one is dropped, so the next
    // allocation becomes the target of averages in mode 0.
    live_ = false;
    camera_.abandon();
    firstAllocated_.reset();
}

std::optional<uint32_t> DtBoard::allocate(int width, int height, int bits)
{
    spendCallTime();
    const Frame frame{nextBase_, std::max(width, 0), std::max(height, 0), bits, {}};
    size_t used = 0;
    for (const auto& [id, each] : frames_)
        used += each.size();
    // The exchange is counted even if the request is then refused, so refused allocations shift
    // later faults. The display frame counts towards the memory: at 4 MB, nine more frames of 768
    // x 512 x 8 fit and the tenth fails.
    if (faults_.strikes(Fault::Memory, ++exchanges_) || used + frame.size() > memoryBytes_ ||
        (bits != 8 && bits != 16))
        return std::nullopt;
    const uint32_t id = nextId_++;
    // Bases only move up: freeing a frame returns its size to the budget but leaves a hole in the
    // addresses.
    nextBase_ += static_cast<uint32_t>(frame.size());
    frames_[id] = frame;
    if (!firstAllocated_)
        firstAllocated_ = id;
    log_.sent("allocate " + std::to_string(id) + " " + std::to_string(width) + " x " +
              std::to_string(height) + " x " + std::to_string(bits));
    return id;
}

void DtBoard::free(uint32_t id)
{
    spendCallTime();
    // The display frame cannot be freed, and an unknown id is ignored without a log line.
    if (id == kDisplay || frames_.erase(id) == 0)
        return;
    log_.sent("free " + std::to_string(id));
}

bool DtBoard::map(uint32_t id, std::span<uint8_t, kDtMappingBytes> record) const
{
    spendCallTime();
    const auto found = frames_.find(id);
    if (found == frames_.end())
        return false;
    const Frame& frame = found->second;
    putDoubleWord(record, kDtMappingBase, frame.base);
    putDoubleWord(record, kDtMappingWidth, static_cast<uint32_t>(frame.width));
    putDoubleWord(record, kDtMappingHeight, static_cast<uint32_t>(frame.height));
    // The pitch counts groups of 8 pixels, so 768 pixels give 96; multiplied by the depth it
    // yields the bytes of a line.
    putDoubleWord(record, kDtMappingPitch, static_cast<uint32_t>(frame.width / 8));
    putDoubleWord(record, kDtMappingDepth, static_cast<uint32_t>(frame.bits));
    return true;
}

std::vector<uint32_t> DtBoard::allocated() const
{
    spendCallTime();
    std::vector<uint32_t> ids;
    // The map is ordered by id and ids count upwards, so the oldest frame comes first.
    for (const auto& [id, frame] : frames_) {
        if (id != kDisplay)
            ids.push_back(id);
    }
    return ids;
}

void DtBoard::copy(uint32_t source, const int16_t* sourceArea, uint32_t destination,
                   const int16_t* destinationArea)
{
    spendCallTime();
    follow();
    log_.sent("copy " + std::to_string(source) + " to " + std::to_string(destination));
    const auto from = frames_.find(source);
    const auto to = frames_.find(destination);
    if (from == frames_.end() || to == frames_.end() || !sourceArea || !destinationArea)
        return;
    Frame& in = from->second;
    Frame& out = to->second;
    for (Frame* frame : {&in, &out}) {
        if (frame->bytes.empty())
            frame->bytes.assign(frame->size(), 0);
    }
    // The areas hold first and last column and line, both included, hence the + 1: columns 0 to
    // 639 are 640 wide. The smaller area decides the size.
    const int width = std::min({sourceArea[2] - sourceArea[0], destinationArea[2] - destinationArea[0]}) + 1;
    const int height = std::min({sourceArea[3] - sourceArea[1], destinationArea[3] - destinationArea[1]}) + 1;
    for (int y = 0; y < height; ++y) {
        const int sy = sourceArea[1] + y;
        const int dy = destinationArea[1] + y;
        for (int x = 0; x < width; ++x) {
            const int sx = sourceArea[0] + x;
            const int dx = destinationArea[0] + x;
            // Each pixel is tested by itself, so an area reaching over an edge copies just the
            // part inside both frames. Nothing is copied unless both are 8 bits deep.
            if (sx >= 0 && sy >= 0 && sx < in.width && sy < in.height && dx >= 0 && dy >= 0 &&
                dx < out.width && dy < out.height && in.bits == 8 && out.bits == 8)
                out.bytes[static_cast<size_t>(dy) * out.pitchBytes() + static_cast<size_t>(dx)] =
                    in.bytes[static_cast<size_t>(sy) * in.pitchBytes() + static_cast<size_t>(sx)];
        }
    }
}

machine::Nanoseconds DtBoard::period() const
{
    // Two fields make a frame: 60 Hz gives 33.3 ms and 50 Hz gives 40 ms, with 52 Hz as the
    // dividing line.
    return fieldRate > 52.0F ? 1'000'000'000ns / 30 : 40ms;
}

uint8_t DtBoard::digitise(uint16_t sample) const
{
    // With offset 160 and gain code 4, a sample of 100 becomes (100 - 10) x 8 / 4 = 180, and 200
    // becomes 380, cut to 255. Multiplying before dividing keeps the quarter steps of the gain.
    return static_cast<uint8_t>(std::clamp((sample - gain[2] / 16) * (4 + gain[1]) / 4, 0, 255));
}

void DtBoard::store(uint32_t frame, uint32_t into, int width, int height)
{
    // The target is looked up again by id because the frame may have been freed since the
    // acquisition began.
    const auto found = frames_.find(into);
    if (found == frames_.end() || found->second.bits != 8)
        return;
    Frame& target = found->second;
    if (target.bytes.empty())
        target.bytes.assign(target.size(), 0);
    width = std::clamp(width, 0, target.width);
    height = std::clamp(height, 0, target.height);
    std::vector<uint16_t> samples(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        // An input without signal leaves the samples at 0, but they still pass through digitise(),
        // so a negative offset lifts the black.
        std::ranges::fill(samples, 0);
        if (input_ == 0)
            cameraLine(frame, y, 0, 1, 8, samples);
        std::ranges::transform(samples,
                               target.bytes.begin() + static_cast<std::ptrdiff_t>(y * target.pitchBytes()),
                               [this](uint16_t sample) { return digitise(sample); });
    }
}

void DtBoard::follow()
{
    camera_.setPeriod(period());
    const std::optional<uint32_t> whole = camera_.lastWhole();
    // Stores a camera frame at most once per live run, however often the board is read in between.
    if (!live_ || !whole || shown_ == whole)
        return;
    shown_ = whole;
    // The size is last minus first plus one, over the step: at power-on (764 - 125 + 1) / 1 = 640
    // by (499 - 20 + 1) / 1 = 480. A step below 1 counts as 1, which avoids a division by zero.
    store(*whole, kDisplay, (geometry[1] - geometry[0] + 1) / std::max<int16_t>(geometry[2], 1),
          (geometry[10] - geometry[9] + 1) / std::max<int16_t>(geometry[11], 1));
}

void DtBoard::acquire(uint32_t destination, int width, int height)
{
    spendCallTime();
    camera_.setPeriod(period());
    live_ = false;
    log_.sent("acquire into " + std::to_string(destination));
    // The values are captured by copy because the callback runs after this call has returned.
    grab(triggered_,
         [this, destination, width, height](uint32_t frame) { store(frame, destination, width, height); });
}

void DtBoard::startLive()
{
    spendCallTime();
    log_.sent("live");
    // Forgetting the shown frame makes follow() store the last whole one again, even if an earlier
    // live run had already shown it.
    shown_.reset();
    live_ = true;
}

void DtBoard::stop()
{
    spendCallTime();
    log_.sent("stop");
    // This must come before live_ is cleared, or the last whole frame would not reach the display
    // frame.
    follow();
    live_ = false;
    // Under the busy fault the pending grab is kept, so idle() goes on answering false after a
    // stop.
    if (camera_.grabbing() && !faults_.on(Fault::Busy))
        camera_.abandon();
}

bool DtBoard::idle() const
{
    spendCallTime();
    return !camera_.grabbing();
}

void DtBoard::selectInput(int16_t input)
{
    spendCallTime();
    log_.sent("input " + std::to_string(input));
    input_ = input;
}

void DtBoard::setTrigger(bool on)
{
    spendCallTime();
    log_.sent(on ? "trigger 1" : "trigger 0");
    triggered_ = on;
}

int16_t DtBoard::average(const int16_t* area, int32_t count, int32_t mode)
{
    spendCallTime();
    camera_.setPeriod(period());
    // Mode 0 falls back to the display frame when nothing has been allocated since the reset.
    const uint32_t into = mode == 1 ? kDisplay : firstAllocated_.value_or(kDisplay);
    log_.sent("average " + std::to_string(count) + " into " + std::to_string(into));
    // Elements 2 and 3 are used as width and height here, while copy() reads them as the last
    // column and line.
    const int width = area ? std::clamp<int>(area[2], 0, kDisplayWidth) : 0;
    const int height = area ? std::clamp<int>(area[3], 0, kDisplayHeight) : 0;
    std::vector<uint32_t> sums(static_cast<size_t>(width) * height, 0);
    std::vector<uint16_t> samples(static_cast<size_t>(width));
    for (int32_t i = 0; i < count; ++i) {
        std::optional<uint32_t> grabbed;
        camera_.grab([&grabbed](uint32_t frame) { grabbed = frame; },
                     faults_.strikes(Fault::Busy, ++exchanges_));
        if (!camera_.wait(kAverageTimeOut)) {
            log_.note("no sync, the average is abandoned");
            return -1;
        }
        logGrabbed(*grabbed);
        for (int y = 0; y < height; ++y) {
            std::ranges::fill(samples, 0);
            if (input_ == 0)
                cameraLine(*grabbed, y, 0, 1, 8, samples);
            for (int x = 0; x < width; ++x)
                sums[static_cast<size_t>(y) * width + x] += digitise(samples[static_cast<size_t>(x)]);
        }
        // The procedure runs after each frame, the last included. Giving up here leaves the target
        // unchanged, since it is written only after the loop.
        if (procedure() && procedure()() != 1) {
            log_.note("the average is abandoned");
            return -1;
        }
    }
    Frame& target = frames_[into];
    if (target.bytes.empty())
        target.bytes.assign(target.size(), 0);
    for (int y = 0; y < std::min(height, target.height); ++y)
        for (int x = 0; x < std::min(width, target.width); ++x)
            target.bytes[static_cast<size_t>(y) * target.pitchBytes() + static_cast<size_t>(x)] =
                static_cast<uint8_t>(sums[static_cast<size_t>(y) * width + x] / static_cast<uint32_t>(count));
    return 0;
}

} // namespace qv::hardware
