/*
 * Moves pixels between a caller's buffer and the board's memory through an index port, a register
 * port and a 16-bit data port. Each transfer holds host access while it runs, sets a start address
 * and then passes whole groups of four pixels, relying on the address to advance with each data
 * cycle. Positions and buffer sizes are not checked here, so callers must keep them in range.
 */
#include "acquisition/grabbers/snapplus/port_transfer.h"

#include "common/snap.h"
#include "platform/machine/ports.h"

#include <algorithm>
#include <array>

namespace qv::grabbers {
namespace {

using machine::inpw;
using machine::outp;
using machine::outpw;

// Four pixels fill whole 32-bit units at either depth, two units at 2 bytes and three at 3, so a
// group can be addressed exactly.
constexpr int kGroup = 4;
constexpr int kUnitsPerLine = 1024;

// Holds host access for one scope. It must not be nested: the inner object's end would switch
// access off for the outer one.
class HostAccess {
public:
    HostAccess() { setRegister(SNAP_HOSTACCESS, 0xFF); }
    ~HostAccess() { setRegister(SNAP_HOSTACCESS, 0); }
    HostAccess(const HostAccess&) = delete;
    HostAccess& operator=(const HostAccess&) = delete;

    static void setRegister(uint8_t index, uint8_t value)
    {
        // The index selects the register that the next write reaches, so it goes first.
        outp(SNAP_INDEXPORT, index);
        outp(SNAP_REGISTERPORT, value);
    }
};

/// Where the group of pixel `first` (a multiple of four) of line y starts, in 32-bit units.
void seek(int first, int y, int bytesPerPixel)
{
    const uint32_t unit =
        static_cast<uint32_t>(y) * kUnitsPerLine + static_cast<uint32_t>(first * bytesPerPixel / 4);
    HostAccess::setRegister(SNAP_ADDRESSLOW, static_cast<uint8_t>(unit));
    HostAccess::setRegister(SNAP_ADDRESSMIDDLE, static_cast<uint8_t>(unit >> 8));
    HostAccess::setRegister(SNAP_ADDRESSHIGH, static_cast<uint8_t>(unit >> 16));
}

/// One group: 8 bytes (four port cycles) at 15 bits, 12 (six) at 24.
using Group = std::array<uint8_t, 12>;

Group readGroup(int bytesPerPixel)
{
    Group group{};
    for (int i = 0; i < 2 * bytesPerPixel; ++i) {
        const uint16_t word = inpw(SNAP_DATAPORT);
        group[2 * static_cast<size_t>(i)] = static_cast<uint8_t>(word);
        group[2 * static_cast<size_t>(i) + 1] = static_cast<uint8_t>(word >> 8);
    }
    return group;
}

void writeGroup(const Group& group, int bytesPerPixel)
{
    for (size_t i = 0; i < 2 * static_cast<size_t>(bytesPerPixel); ++i)
        outpw(SNAP_DATAPORT, static_cast<uint16_t>(group[2 * i] | group[2 * i + 1] << 8));
}

/// The groups from the one of pixel x to the one of pixel x + count - 1.
template <class Visit>
void forEachGroup(int x, int count, Visit visit)
{
    // Pixels 5 to 10 give two visits: (4, 1, 3, 0) and (8, 0, 3, 3). The rounding goes down only
    // for x of 0 or more.
    for (int first = x / kGroup * kGroup; first < x + count; first += kGroup) {
        const int from = std::max(first, x);
        const int to = std::min(first + kGroup, x + count);
        visit(first, from - first, to - from, from - x);
    }
}

} // namespace

void readPixels(int x, int y, int count, int bytesPerPixel, std::span<uint8_t> pixels)
{
    const HostAccess access;
    seek(x / kGroup * kGroup, y, bytesPerPixel);
    forEachGroup(x, count, [&](int /*first*/, int inGroup, int taken, int done) {
        const Group group = readGroup(bytesPerPixel);
        std::copy_n(group.begin() + inGroup * bytesPerPixel, taken * bytesPerPixel,
                    pixels.begin() + done * bytesPerPixel);
    });
}

void writePixels(int x, int y, int count, int bytesPerPixel, std::span<const uint8_t> pixels)
{
    const HostAccess access;
    forEachGroup(x, count, [&](int first, int inGroup, int taken, int done) {
        Group group{};
        seek(first, y, bytesPerPixel);
        if (taken < kGroup) {
            group = readGroup(bytesPerPixel);
            // Reading moved the address past the group, so it is set back before the write.
            seek(first, y, bytesPerPixel);
        }
        std::copy_n(pixels.begin() + done * bytesPerPixel, taken * bytesPerPixel,
                    group.begin() + inGroup * bytesPerPixel);
        writeGroup(group, bytesPerPixel);
    });
}

void clearMemory()
{
    const HostAccess access;
    const Group zeros{};
    for (int line = 0; line < 512; ++line) {
        // The cleared groups end well before the next line starts, so each line needs its own
        // address.
        seek(0, line, 3);
        for (int group = 0; group < 164; ++group)
            writeGroup(zeros, 3);
    }
}

} // namespace qv::grabbers
