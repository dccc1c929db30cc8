#pragma once

#include "common/image.h"

namespace qv::enh {

/// Calls `change(line)` for every stored line and reports the step after it; any answer but 0 cancels.
template <class Sample, class Change>
Status changeLines(const Instance& target, const ProgressBlock* block, int lastStep, Change change)
{
    Progress progress(block, lastStep, CancelOn::NonZero);
    for (int y = 0; y < target.height(); ++y) {
        const std::span<Sample> line = target.line<Sample>(y);
        if (line.empty())
            return IMGERR_NOACCESS;
        change(line);
        if (progress.cancelledAt(y))
            return IMGERR_CANCELLED;
    }
    return IMG_OK;
}

} // namespace qv::enh
