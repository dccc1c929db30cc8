/*
 * Serves the library's procedure table from a frame memory that a simulated camera fills. A caller
 * gets the board object from open(), and each procedure called through it finds the plugged board
 * again by name before acting. Snaps write the memory at the end of their frame, while live video
 * is caught up only when a line is requested or live is stopped. Both paths go through store(),
 * which remembers the frame it wrote.
 */
#include "standins/hardware/pcgrab/pcgrab_board.h"

#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/registration.h"

#include <algorithm>
#include <string>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kSnapTimeOut = 1s;

const Registration<PcgrabBoard> registration("pcgrab");

// Declared ahead because the constructor needs the address; the table itself follows the helpers
// that its entries call.
extern const PcgProcedures procedures;

} // namespace

PcgrabBoard::PcgrabBoard(machine::Socket& socket)
    : LibraryBoard(socket),
      error_(static_cast<int16_t>(socket.number("Error", PCG_OK, INT16_MIN, INT16_MAX))),
      object_{&procedures},
      memory_(static_cast<size_t>(kWidth) * kHeight, 0)
{
}

PcgrabBoard* PcgrabBoard::plugged()
{
    return static_cast<PcgrabBoard*>(machine::findPluggedDevice("pcgrab"));
}

PcgBoard* PcgrabBoard::open(std::string_view settings, int16_t& error)
{
    spendCallTime();
    log_.sent("open " + std::string(settings));
    if (faults_.on(Fault::Memory)) {
        log_.note("no memory for the board object");
        error = PCG_LOADLIBRARY;
        return nullptr;
    }
    // A configured error still comes with an object, so a caller has to look at the error word as
    // well as the pointer.
    error = error_;
    log_.answered("error " + std::to_string(error));
    return &object_;
}

void PcgrabBoard::close()
{
    spendCallTime();
    log_.sent("close");
    live_ = false;
}

void PcgrabBoard::snap()
{
    spendCallTime();
    log_.sent("snap");
    live_ = false;
    grabFrame([this](uint32_t frame) { store(frame); }, faults_.strikes(Fault::Busy, ++snaps_));
    // The grab above only starts; this wait makes the call last until the frame is in memory or
    // the time-out has passed.
    if (!camera_.wait(kSnapTimeOut))
        log_.note("no sync, the snap is abandoned");
}

void PcgrabBoard::startLive()
{
    spendCallTime();
    log_.sent("live");
    live_ = true;
}

void PcgrabBoard::stopLive()
{
    spendCallTime();
    log_.sent("stop live");
    // Must run while live_ is still set, since follow() does nothing otherwise and the last whole
    // frame would not be kept.
    follow();
    live_ = false;
}

void PcgrabBoard::afterLive(int how)
{
    spendCallTime();
    log_.sent("after live " + std::to_string(how));
}

void PcgrabBoard::loadTable(int channel)
{
    spendCallTime();
    log_.sent("table " + std::to_string(channel));
}

void PcgrabBoard::store(uint32_t frame)
{
    stored_ = frame;
    std::vector<uint16_t> samples(kWidth);
    for (int y = 0; y < kHeight; ++y) {
        // Eight-bit samples are requested, so the copy from 16-bit words into bytes loses nothing.
        cameraLine(frame, y, 0, 1, 8, samples);
        std::ranges::copy(samples, memory_.begin() + static_cast<std::ptrdiff_t>(y) * kWidth);
    }
}

/// Live video writes every frame into the memory as it arrives.
void PcgrabBoard::follow()
{
    const std::optional<uint32_t> frame = camera_.lastWhole();
    // Reading all 512 lines within one frame time stores the frame once, at the first line.
    if (live_ && frame && stored_ != frame)
        store(*frame);
}

std::span<uint8_t> PcgrabBoard::line(int y)
{
    spendCallTime();
    follow();
    if (y < 0 || y >= kHeight)
        return {};
    // memory_ keeps its size after construction, so the span stays valid while the board exists,
    // though a later store changes what it shows.
    return std::span(memory_).subspan(static_cast<size_t>(y) * kWidth, kWidth);
}

namespace {

/// Runs the action on the board behind the object, if it is still plugged.
template <class Action>
void onBoard(PcgBoard* object, Action action)
{
    // The object is only tested for null; the action is skipped silently when the board is gone.
    if (PcgrabBoard* board = PcgrabBoard::plugged(); board && object)
        action(*board);
}

/// The memory of line y, empty without a board.
std::span<uint8_t> lineOf(PcgBoard* object, int16_t y)
{
    std::span<uint8_t> line;
    onBoard(object, [&](PcgrabBoard& board) { line = board.line(y); });
    return line;
}

/// The part of a line from x on that the memory holds, as many as `count` and the line allow.
std::span<uint8_t> part(PcgBoard* object, int16_t x, int16_t y, int16_t count)
{
    // The line is fetched before x and count are checked, so a request that yields nothing still
    // takes call time and follows live video.
    const std::span<uint8_t> line = lineOf(object, y);
    if (line.empty() || x < 0 || x >= PcgrabBoard::kWidth || count <= 0)
        return {};
    // From x 700, a count of 100 gives the 68 pixels up to the end of the line.
    return line.subspan(static_cast<size_t>(x),
                        std::min<size_t>(static_cast<size_t>(count), line.size() - x));
}

// The entries are matched to the table's members by position, so their order must not change.
const PcgProcedures procedures{
    [](PcgBoard* object, int16_t how) {
        onBoard(object, [how](PcgrabBoard& board) { board.afterLive(how); });
    },
    [](PcgBoard* object, int16_t /*frames*/) { onBoard(object, [](PcgrabBoard& board) { board.snap(); }); },
    [](PcgBoard* object) { onBoard(object, [](PcgrabBoard& board) { board.startLive(); }); },
    [](PcgBoard* object) { onBoard(object, [](PcgrabBoard& board) { board.stopLive(); }); },
    [](PcgBoard* object, int16_t channel, int16_t, int16_t, const uint16_t*) {
        onBoard(object, [channel](PcgrabBoard& board) { board.loadTable(channel); });
    },
    [](PcgBoard* object, int16_t, int16_t x, int16_t y, int16_t count, int16_t, uint8_t* buffer) {
        if (buffer)
            std::ranges::copy(part(object, x, y, count), buffer);
    },
    [](PcgBoard* object, int16_t, int16_t x, int16_t y, int16_t count, int16_t, const uint8_t* buffer) {
        const std::span<uint8_t> pixels = part(object, x, y, count);
        if (buffer)
            std::copy_n(buffer, pixels.size(), pixels.begin());
    },
    [](PcgBoard* object, int16_t, int16_t y) {
        // The caller gets a pointer straight into the frame memory, or null for a line outside it.
        const std::span<uint8_t> line = lineOf(object, y);
        return line.empty() ? nullptr : line.data();
    },
    [](PcgBoard*, int16_t, int16_t, uint8_t*) {},
};

} // namespace
} // namespace qv::hardware
