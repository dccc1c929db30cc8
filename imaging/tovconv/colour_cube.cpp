/*
 * Maps colours to a few chosen ones by way of a coarse cube. CubeScale turns histograms into the
 * cell of each pixel, and CellColours starts with the chosen cells and lets their colours spread.
 * After the waves, coverTheRest() has to run before indexOf() is used for occupied cells.
 */
#include "imaging/tovconv/colour_cube.h"

#include "common/histogram.h"
#include "common/palettes.h"

namespace qv::conv {

CubeScale::CubeScale(const std::array<Histogram256, 3>& histograms)
{
    constexpr uint64_t kMostOutliers = 100;
    for (size_t axis = 0; axis < histograms.size(); ++axis) {
        const Histogram256& histogram = histograms[axis];
        // At most one pixel in a hundred counts as an outlier, and no more than 100 from 10,000
        // pixels on.
        const auto [low, high] = trimmedLevels(histogram, std::min(totalOf(histogram) / 100, kMostOutliers));

        int first = low;
        for (int level = 0; level < kCubeSide; ++level) {
            // For levels 0 to 255 the first cell ends before 256 / 24 = 10 and has its centre at
            // 4. Each fill runs to the end and later ones overwrite it, so values above high stay
            // in the last cell and those below low in the first.
            const int end = low + (high - low + 1) * (level + 1) / kCubeSide;
            centres_[axis][level] = static_cast<uint8_t>((first + end - 1) / 2);
            std::fill(offsets_[axis].begin() + first, offsets_[axis].end(), level * kCubeStrides[axis]);
            first = end;
        }
    }
}

Rgb CubeScale::centreOf(int cell) const
{
    const auto centre = [&](size_t axis) { return centres_[axis][levelOfCell(cell, axis)]; };
    return {centre(0), centre(1), centre(2)};
}

CellColours::CellColours(const CubeScale& scale, const CellCounts& counts, std::span<const int> chosenCells)
    : scale_(scale), counts_(counts), indices_(kCubeCells, kNoColour)
{
    for (const int cell : chosenCells) {
        indices_[cell] = static_cast<int16_t>(colours_.size());
        colours_.push_back(scale.centreOf(cell));
    }
}

void CellColours::spread()
{
    // Reading the old indices while writing a copy moves colours by one cell per wave, whatever
    // the order of the cells.
    std::vector<int16_t> next = indices_;
    for (int cell = 0; cell < kCubeCells; ++cell) {
        if (indices_[cell] == kNoColour)
            next[cell] = nearestAround(cell);
    }
    indices_ = std::move(next);
}

int16_t CellColours::nearestAround(int cell) const
{
    int16_t nearest = kNoColour;
    int shortest = INT32_MAX;
    for (size_t axis = 0; axis < kCubeStrides.size(); ++axis) {
        for (const int direction : {-1, 1}) {
            const int level = levelOfCell(cell, axis) + direction;
            // Without this check a step would wrap into another row: cell 23 plus 1 is cell 24, at
            // the opposite end of blue.
            if (level < 0 || level >= kCubeSide)
                continue;
            const int16_t index = indices_[cell + direction * kCubeStrides[axis]];
            if (index == kNoColour)
                continue;
            if (const int distance = squaredDistance(colours_[index], scale_.centreOf(cell));
                distance < shortest) {
                shortest = distance;
                nearest = index;
            }
        }
    }
    return nearest;
}

bool CellColours::coverAllPixels() const
{
    for (int cell = 0; cell < kCubeCells; ++cell) {
        if (needsColour(cell))
            return false;
    }
    return true;
}

void CellColours::coverTheRest()
{
    // Empty cells may stay without a colour, as no counted pixel falls into them.
    for (int cell = 0; cell < kCubeCells; ++cell) {
        if (needsColour(cell))
            indices_[cell] = nearestIndex(colours_, scale_.centreOf(cell));
    }
}

} // namespace qv::conv
