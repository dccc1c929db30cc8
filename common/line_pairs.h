// Walking a target and a source instance side by side, a line at a time.
#pragma once

#include "common/image.h"
#include "common/progress.h"

namespace qv {

/// Calls `visit(dst, src)` with the stored bytes of lines 0 to `height` - 1 of both, after a progress step
/// for each. A line that cannot be had ends the walk with `IMGERR_NOACCESS`.
template <class Visit>
Status eachLinePair(const Instance& target, const Instance& source, int height, const ProgressBlock* block,
                    Visit visit)
{
    Progress progress(block, height - 1);
    for (int y = 0; y < height; ++y) {
        if (progress.cancelledAt(y))
            return IMGERR_CANCELLED;
        const std::span src = source.line<uint8_t>(y);
        const std::span dst = target.line<uint8_t>(y);
        if (src.empty() || dst.empty())
            return IMGERR_NOACCESS;
        visit(dst.data(), src.data());
    }
    return IMG_OK;
}

} // namespace qv
