/*
 * Holds a set of pixels either as a bare rectangle or as runs per line, and counts, moves and
 * clips it. A region with runs starts in `withRuns` and takes one `addLineAbove` per line; `line`
 * then finds a line by its distance from the bottom of the bounds. Clipping reads the old lines
 * through `cutRuns`, builds a second region from them and puts it in place of the first at the
 * very end.
 */
#include "analysis/vexarz/region.h"

#include "analysis/vexarz/area.h"

namespace qv::arz {
namespace {

/// Leaves in `kept` what lies of the runs between the rectangle's sides.
void cutRuns(std::span<const ArzRun> runs, const RECT& rect, ImageVector<ArzRun>& kept)
{
    kept.clear();
    for (const ArzRun run : runs) {
        if (run.last >= rect.left && run.first <= rect.right)
            kept.push_back({std::max(run.first, rect.left), std::min(run.last, rect.right)});
    }
}

} // namespace

Region Region::withRuns(const RECT& bounds)
{
    Region region(bounds);
    region.lineStarts_.reserve(std::max(inclusiveHeight(bounds), 0) + 1);
    // This entry is where the bottom line starts, and it also makes `isRectangle` false before a
    // line has been added.
    region.lineStarts_.push_back(0);
    return region;
}

void Region::addLineAbove(std::span<const ArzRun> runs)
{
    runs_.insert(runs_.end(), runs.begin(), runs.end());
    lineStarts_.push_back(static_cast<uint32_t>(runs_.size()));
}

std::span<const ArzRun> Region::line(int y) const
{
    const int index = bounds_.bottom - y;
    // There is one more offset than there are lines, so the last offset only ends a line and must
    // not be taken for the start of one.
    if (index < 0 || index + 1 >= std::ssize(lineStarts_))
        return {};
    return std::span(runs_).subspan(lineStarts_[index], lineStarts_[index + 1] - lineStarts_[index]);
}

bool Region::contains(int x, int y) const
{
    return std::ranges::any_of(line(y), [x](ArzRun run) { return run.first <= x && x <= run.last; });
}

uint32_t Region::pixelCount() const
{
    int64_t count = 0;
    if (isRectangle())
        count = int64_t{std::max(inclusiveWidth(bounds_), 0)} * std::max(inclusiveHeight(bounds_), 0);
    for (const ArzRun run : runs_)
        count += lengthOf(run);
    return static_cast<uint32_t>(std::min<int64_t>(count, UINT32_MAX));
}

void Region::move(int dx, int dy)
{
    // `dy` changes the bounds alone, because lines are found relative to the bottom edge and runs
    // hold no y.
    bounds_ = makeRect(bounds_.left + dx, bounds_.top + dy, bounds_.right + dx, bounds_.bottom + dy);
    for (ArzRun& run : runs_)
        run = {clampToShort(run.first + dx), clampToShort(run.last + dx)};
}

std::optional<RECT> Region::boundsOfPixelsIn(const RECT& rect) const
{
    // The rectangle starts inside out, so top stays above bottom in value until a line with pixels
    // is met.
    RECT found{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    ImageVector<ArzRun> kept;
    for (int y = rect.top; y <= rect.bottom; ++y) {
        cutRuns(line(y), rect, kept);
        if (!kept.empty())
            found = makeRect(std::min(found.left, kept.front().first), std::min<int>(found.top, y),
                             std::max(found.right, kept.back().last), y);
    }
    return found.top <= found.bottom ? std::optional(found) : std::nullopt;
}

Status Region::clip(const RECT& rect)
{
    std::optional<RECT> cut = inclusiveOverlap(bounds_, rect);
    if (cut == bounds_)
        return IMG_OK;
    if (cut && !isRectangle())
        cut = boundsOfPixelsIn(*cut);
    if (!cut)
        return IMGERR_BADARG;
    if (isRectangle()) {
        bounds_ = *cut;
        return IMGERR_CLIPPED;
    }

    // The new region is built aside while `line` still reads the old one. An allocation that
    // throws on the way leaves this region untouched.
    Region clipped = withRuns(*cut);
    ImageVector<ArzRun> kept;
    for (int y = cut->bottom; y >= cut->top; --y) {
        cutRuns(line(y), *cut, kept);
        clipped.addLineAbove(kept);
    }
    *this = std::move(clipped);
    return IMGERR_CLIPPED;
}

} // namespace qv::arz
