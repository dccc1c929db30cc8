#pragma once

#include "controls/corvane/corvane.h"

#include <vector>

namespace qv::corvane {

/// Places the values of one axis along a side of the plot area.
class Scale {
public:
    /// Shows the `window` of `range` from `start` to `end`, in twips.
    Scale(GraphRange range, GraphRange window, int start, int end);

    /// It saturates, and what is not a number lies far before the start. An empty range lies at the start.
    int32_t positionOf(double value) const;
    /// Whether a position is that of a value in the shown range.
    bool contains(int32_t position) const { return position >= start_ && position <= start_ + length_; }

    /// About `wanted` multiples of 1, 2 or 5 times a power of ten, ascending, that enclose the shown range,
    /// and one more. None for a range that is not finite.
    std::vector<double> ticks(int wanted) const;

private:
    double low_;
    double high_;
    int start_;
    int length_;
};

} // namespace qv::corvane
