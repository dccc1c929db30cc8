// A set of pixels, kept as the runs of each line.
#pragma once

#include "analysis/vexarz/vexarz.h"
#include "common/image_memory.h"

#include <optional>
#include <span>

namespace qv::arz {

class Region {
public:
    /// Every pixel of a rectangle, which needs no runs.
    explicit Region(const RECT& rect = {}) : bounds_(rect) {}

    /// A region without pixels so far, to be built with `addLineAbove`.
    static Region withRuns(const RECT& bounds);

    /// Lines are added from the bottom of the bounds upward, each with its runs from left to right.
    void addLineAbove(std::span<const ArzRun> runs);

    const RECT& bounds() const { return bounds_; }
    bool isRectangle() const { return lineStarts_.empty(); }

    /// Not for rectangles.
    std::span<const ArzRun> line(int y) const;
    bool contains(int x, int y) const;

    uint32_t pixelCount() const;
    void move(int dx, int dy);
    /// As `ARZCLIP`.
    Status clip(const RECT& rect);

private:
    std::optional<RECT> boundsOfPixelsIn(const RECT& rect) const;

    RECT bounds_;
    ImageVector<ArzRun> runs_;
    /// Where in `runs_` each line starts, the bottom one first, and then where the last one ends.
    ImageVector<uint32_t> lineStarts_;
};

} // namespace qv::arz
