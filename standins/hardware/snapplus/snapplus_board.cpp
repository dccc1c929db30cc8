/*
 * Imitates a frame grabber whose memory is reached through an index port, a register port and a
 * 16-bit data port. A program selects a register, sets the address bytes, enables host access and
 * then moves words, with the address advancing by itself. Pictures reach the same memory through
 * freeze(), which waits for a camera frame and has store() write it with the window, scale, pixel
 * mode and gray setting of that moment. Changing the pixel mode later does not convert what is
 * already stored.
 */
#include "standins/hardware/snapplus/snapplus_board.h"

#include "common/snap.h"
#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/registration.h"

#include <algorithm>
#include <string>

namespace qv::hardware {
namespace {

using namespace std::chrono_literals;

constexpr Nanoseconds kFreezeTimeOut = 1s;
constexpr size_t kLineBytes = 4096;
constexpr size_t kLines = 512;

const Registration<SnapplusBoard> registration("snapplus");

} // namespace

SnapplusBoard::SnapplusBoard(machine::Socket& socket)
    : LibraryBoard(socket),
      displayWidth_(static_cast<int16_t>(socket.number("Display", 640, 320, 2048))),
      memory_(kLineBytes * kLines, 0)
{
    socket.claimPorts(SNAP_DATAPORT, 2, machine::PortWidth::Bits16);
    socket.claimPorts(SNAP_INDEXPORT, 2);
}

SnapplusBoard* SnapplusBoard::plugged()
{
    return static_cast<SnapplusBoard*>(machine::findPluggedDevice("snapplus"));
}

uint8_t SnapplusBoard::in(uint16_t port)
{
    if (port == SNAP_INDEXPORT)
        return index_;
    if (port == SNAP_REGISTERPORT)
        return index_ == SNAP_HOSTACCESS ? (hostAccess_ ? 0xFF : 0) : 0xFF;
    // Address registers and unknown ports cannot be read back and answer FFh.
    return 0xFF;
}

void SnapplusBoard::out(uint16_t port, uint8_t value)
{
    if (port == SNAP_INDEXPORT) {
        index_ = value;
        return;
    }
    if (port != SNAP_REGISTERPORT)
        return;
    // Only the exact value FFh grants host access; any other write withdraws it.
    if (index_ == SNAP_HOSTACCESS)
        hostAccess_ = value == 0xFF;
    else if (index_ >= SNAP_ADDRESSLOW && index_ <= SNAP_ADDRESSHIGH) {
        addressBytes_[index_ - SNAP_ADDRESSLOW] = value;
        // Writing any one address byte restarts the running offset, so a new transfer begins
        // exactly at the address set.
        offset_ = 0;
    }
}

size_t SnapplusBoard::address() const
{
    const size_t unit = addressBytes_[0] | addressBytes_[1] << 8 | addressBytes_[2] << 16;
    return (unit * 4 + offset_) % memory_.size();
}

uint16_t SnapplusBoard::inWord(uint16_t port)
{
    // A refused access also leaves the offset alone, so it does not shift later words.
    if (port != SNAP_DATAPORT || !hostAccess_)
        return 0xFFFF;
    const size_t at = address();
    offset_ += 2;
    return static_cast<uint16_t>(memory_[at] | memory_[(at + 1) % memory_.size()] << 8);
}

void SnapplusBoard::outWord(uint16_t port, uint16_t value)
{
    if (port != SNAP_DATAPORT || !hostAccess_)
        return;
    const size_t at = address();
    offset_ += 2;
    memory_[at] = static_cast<uint8_t>(value);
    memory_[(at + 1) % memory_.size()] = static_cast<uint8_t>(value >> 8);
}

void SnapplusBoard::run()
{
    spendCallTime();
    log_.sent("run");
    running_ = true;
}

void SnapplusBoard::freeze()
{
    spendCallTime();
    log_.sent("freeze");
    // Without a preceding run() the memory stays as it is, and the call does not count towards the
    // busy fault.
    if (!running_)
        return;
    running_ = false;
    grabFrame([this](uint32_t frame) { store(frame); }, faults_.strikes(Fault::Busy, ++freezes_));
    if (!camera_.wait(kFreezeTimeOut))
        log_.note("no sync, the freeze is abandoned");
}

void SnapplusBoard::clearLine(int line)
{
    spendCallTime();
    log_.sent("clear line " + std::to_string(line));
    if (line >= 0 && static_cast<size_t>(line) < kLines)
        std::fill_n(memory_.begin() + static_cast<std::ptrdiff_t>(line * kLineBytes), kLineBytes, 0);
}

void SnapplusBoard::store(uint32_t frame)
{
    // At scale 50 a 640 x 480 picture becomes 320 x 240, made from every second pixel of every
    // second line.
    const int step = scale[0] == 50 ? 2 : 1;
    const int width = (standard == 6 ? 768 : 640) / step;
    const int height = (standard == 6 ? 512 : 480) / step;
    const int bytes = pixelMode == 1 ? 2 : 3;
    // These hold a full camera line before scaling, hence the multiplication by step.
    std::vector<uint16_t> rgb(static_cast<size_t>(width) * step * 3);
    std::vector<uint16_t> grayLine(static_cast<size_t>(width) * step);
    for (int y = 0; y < height && window[1] + y < static_cast<int>(kLines); ++y) {
        cameraLine(frame, y * step, 0, 3, 8, rgb);
        cameraLine(frame, y * step, 0, 1, 8, grayLine);
        // A row ends at the last pixel that fits whole into 4096 bytes: with 3 bytes a pixel and
        // window column 1000, 365 pixels are stored.
        for (int x = 0; x < width && (window[0] + x + 1) * bytes <= static_cast<int>(kLineBytes); ++x) {
            const size_t source = static_cast<size_t>(x) * step;
            const auto channel = [&](int c) {
                return static_cast<uint8_t>(gray ? grayLine[source]
                                                 : rgb[source * 3 + static_cast<size_t>(c)]);
            };
            uint8_t* pixel = memory_.data() + static_cast<size_t>(window[1] + y) * kLineBytes +
                             static_cast<size_t>(window[0] + x) * bytes;
            if (bytes == 2) {
                // Five bits remain of each channel, so pure red 255 gives 7C00h, stored low byte
                // first as 00h, 7Ch.
                const auto word =
                    static_cast<uint16_t>((channel(0) >> 3) << 10 | (channel(1) >> 3) << 5 | channel(2) >> 3);
                pixel[0] = static_cast<uint8_t>(word);
                pixel[1] = static_cast<uint8_t>(word >> 8);
            } else {
                pixel[0] = channel(2);
                pixel[1] = channel(1);
                pixel[2] = channel(0);
            }
        }
    }
}

} // namespace qv::hardware
