// The walk through an area, line by line.
#include "analysis/vexarz/area.h"
#include "analysis/vexarz/area_record.h"
#include "imaging/tovconv/tovconv.h"

#include <cstring>

using namespace qv;

namespace {

constexpr uint16_t kLowestWhite = 127;

void putNative(const Instance& target, uint8_t* line, const uint8_t* buffer, ArzRun run)
{
    if (target.type() == IMT_BILEVEL) {
        // The buffer is laid out like the line, including the offset of its first bit, so both use
        // the same bit number.
        for (int bit = target.firstBit() + run.first; bit <= target.firstBit() + run.last; ++bit)
            setBit(line, bit, bitAt(buffer, bit));
        return;
    }
    const size_t start = lineBytes(target.type(), run.first);
    // `memmove` allows the buffer to overlap the line itself.
    std::memmove(line + start, buffer + start, lineBytes(target.type(), lengthOf(run)));
}

void putBytes(const Instance& target, uint8_t* line, const uint8_t* buffer, ArzRun run)
{
    const uint8_t* bytes = buffer + run.first;
    const auto count = static_cast<uint16_t>(lengthOf(run));
    if (target.type() == IMT_BILEVEL) {
        // The run may begin inside a byte: with a first bit of 3 and a run from 10, bit 13 is bit
        // 5 of byte 1.
        const int bit = target.firstBit() + run.first;
        TOVPACKBITS(line + bit / 8, bytes, count, kLowestWhite, bit % 8);
    } else if (target.type() == IMT_GRAY12) {
        TOVGRAYTOGRAY12(reinterpret_cast<uint16_t*>(line) + run.first, bytes, count);
    } else if (target.type() == IMT_FLOAT) {
        const FloatRange range = target.image().range();
        TOVGRAYTOFLOAT(reinterpret_cast<float*>(line) + run.first, bytes, count, &range);
    } else {
        // For the remaining types the buffer is taken to be in the image's own layout already.
        putNative(target, line, buffer, run);
    }
}

} // namespace

uint16_t ARZGETLINE(ArzHandle area, ArzRun* runs, int16_t y)
{
    if (!arz::isAlive(area))
        return 0;
    const RECT& bounds = area->region.bounds();
    if (bounds.top < 0 || y < bounds.top || y > bounds.bottom)
        return 0;

    // A rectangle stores no runs, so its one run is made from the bounds. `runs` needs room for
    // `kMaxLineRuns`, and the result is not yet cut to an instance; `LineRuns` does that.
    const ArzRun whole{bounds.left, bounds.right};
    const auto line = area->region.isRectangle() ? std::span(&whole, 1) : area->region.line(y);
    std::ranges::copy(line, runs);
    return static_cast<uint16_t>(line.size());
}

Status ARZPUTLINE(InstanceId instance, ArzHandle area, int16_t y, const void* buffer, int16_t mode)
{
    // Without a living area the whole line is written.
    if (!arz::isAlive(area))
        return IMPUTLINE(instance, y, buffer, mode);

    const Instance target(instance);
    uint8_t* line = target.line<uint8_t>(y).data();
    if (!line) {
        std::array<ArzRun, kMaxLineRuns> unwritten;
        // An inaccessible line is an error only if the area has pixels on it.
        return ARZGETLINE(area, unwritten.data(), y) == 0 ? IMG_OK : IMGERR_NOACCESS;
    }

    LineRuns runs(target, area);
    for (const ArzRun run : runs.of(y)) {
        // Checked inside the loop, so a line without runs succeeds whatever the buffer and mode
        // are.
        if (!buffer || (mode != IML_NATIVE && mode != IML_BYTES))
            return IMGERR_BADARG;
        (mode == IML_BYTES ? putBytes : putNative)(target, line, static_cast<const uint8_t*>(buffer), run);
    }
    return IMG_OK;
}
