#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace qv::enh {

/// Copies of the latest few lines, so that a filter can write its results over the originals.
template <class Sample>
class LineWindow {
public:
    LineWindow(size_t height, size_t samplesPerLine) : samples_(height * samplesPerLine)
    {
        for (size_t row = 0; row < height; ++row)
            rows_.push_back(samples_.data() + row * samplesPerLine);
    }

    /// Drops the top line and answers the room for a new bottom line.
    Sample* advance()
    {
        std::rotate(rows_.begin(), rows_.begin() + 1, rows_.end());
        return rows_.back();
    }

    /// From the top down.
    std::span<Sample* const> rows() const { return rows_; }

private:
    std::vector<Sample> samples_;
    std::vector<Sample*> rows_;
};

} // namespace qv::enh
