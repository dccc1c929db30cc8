/*
 * Reads the pixels along a path of connected lines. IMPROFILESIZE checks the path and works out
 * how many samples and bytes it gives; IMGETPROFILE runs the same checks through it, then copies
 * the samples. `sampleCount` and `walk` must agree on the number of samples, because the buffer is
 * measured by the one and filled by the other.
 */
#include "platform/kernel/arithmetic.h"
#include "standins/libraries/tovimmgr/store.h"

#include <cstring>
#include <span>

namespace qv::immgr {
namespace {

using Path = std::span<const POINT>;

int stepsBetween(POINT from, POINT to)
{
    // The longer axis moves one pixel per step: from (0, 0) to (4, 2) takes 4 steps, so with the
    // start there are 5 samples.
    return std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
}

/// Calls `visit(x, y)` for every sample; a corner is visited once.
template <class Visit>
void walk(Path path, Visit visit)
{
    POINT from = path.front();
    visit(from.x, from.y);
    for (const POINT to : path.subspan(1)) {
        const int steps = stepsBetween(from, to);
        // Counting from 1 leaves out the corner that the line before ended on. Two equal points
        // give no steps, so the division by `steps` never meets zero.
        for (int step = 1; step <= steps; ++step)
            visit(from.x + MulDiv(to.x - from.x, step, steps), from.y + MulDiv(to.y - from.y, step, steps));
        from = to;
    }
}

int sampleCount(Path path)
{
    int count = 1;
    for (size_t i = 1; i < path.size(); ++i)
        count += stepsBetween(path[i - 1], path[i]);
    return count;
}

bool liesInside(Path path, const View& view)
{
    // Checking the corners is enough, since the samples between two of them stay within the
    // rectangle that they span.
    return std::ranges::all_of(path, [&view](POINT point) {
        return point.x >= 0 && point.x < view.width() && point.y >= 0 && point.y < view.height();
    });
}

void copySamples(const View& view, Path path, uint8_t* samples)
{
    const size_t pixelBytes = lineBytes(view.image.type, 1);
    size_t index = 0;
    walk(path, [&](int x, int y) {
        // Bilevel samples are packed from bit 0 of the buffer, wherever the view starts within its
        // byte.
        if (view.image.type == IMT_BILEVEL)
            setBit(samples, index, bitAt(view.line(y), view.firstBit() + x));
        else
            std::memcpy(samples + index * pixelBytes, view.line(y) + x * pixelBytes, pixelBytes);
        ++index;
    });
}

} // namespace
} // namespace qv::immgr

using namespace qv::immgr;

Status IMPROFILESIZE(InstanceId instance, const POINT* path, int16_t points, uint16_t* count, uint16_t* bytes,
                     int16_t /*reserved*/)
{
    const StoredInstance* found = findInstance(instance);
    if (!found)
        return IMGERR_BADIMAGE;
    // The order matters: the span is built only after `path` and `points` have been checked, and
    // `walk` relies on there being a first point.
    if (!path || points < 1 || !count || !bytes || !liesInside(Path(path, points), found->view()))
        return IMGERR_BADARG;

    const int samples = sampleCount(Path(path, points));
    const size_t size = qv::lineBytes(found->image->type, samples);
    // Both results go out in 16 bits, so a longer profile is refused rather than cut. For RGB the
    // bytes reach the limit first, at 21845 samples.
    if (samples > UINT16_MAX || size > UINT16_MAX)
        return IMGERR_BADSIZE;
    *count = static_cast<uint16_t>(samples);
    *bytes = static_cast<uint16_t>(size);
    return IMG_OK;
}

Status IMGETPROFILE(InstanceId instance, const POINT* path, int16_t points, void* buffer, uint16_t bytes,
                    int16_t reserved)
{
    uint16_t count = 0;
    uint16_t needed = 0;
    if (const Status status = IMPROFILESIZE(instance, path, points, &count, &needed, reserved))
        return status;
    if (!buffer || bytes < needed)
        return IMGERR_BADARG;

    // `setBit` touches one bit at a time, so without this the spare bits of the last bilevel byte
    // would keep what the buffer held.
    std::memset(buffer, 0, needed);
    copySamples(findInstance(instance)->view(), Path(path, points), static_cast<uint8_t*>(buffer));
    return IMG_OK;
}
