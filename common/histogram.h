// Questions about the histogram of 256 levels.
#pragma once

#include "common/tovimmgr.h"

#include <numeric>

namespace qv {

inline uint64_t totalOf(const Histogram256& histogram)
{
    return std::accumulate(histogram.begin(), histogram.end(), uint64_t{0});
}

struct LevelSpan {
    int low;
    int high;
};

/// From either end, the first level at which the running count exceeds `trim`; the end itself if none does.
inline LevelSpan trimmedLevels(const Histogram256& histogram, uint64_t trim)
{
    const auto walk = [&](int end, int direction) {
        uint64_t sum = 0;
        for (int level = end; level >= 0 && level <= 255; level += direction) {
            sum += histogram[level];
            if (sum > trim)
                return level;
        }
        return end;
    };
    return {walk(0, 1), walk(255, -1)};
}

} // namespace qv
