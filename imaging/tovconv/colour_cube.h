// The coarse colour space in which colours are reduced.
#pragma once

#include "common/tovimmgr.h"

#include <span>
#include <vector>

namespace qv::conv {

inline constexpr int kCubeSide = 24;
inline constexpr int kCubeCells = kCubeSide * kCubeSide * kCubeSide;

/// How far apart neighbouring cells are along red, green and blue.
inline constexpr std::array kCubeStrides{kCubeSide * kCubeSide, kCubeSide, 1};

constexpr int levelOfCell(int cell, size_t axis)
{
    return cell / kCubeStrides[axis] % kCubeSide;
}

/// Spreads each channel's levels evenly over the values that an image uses, leaving out a few outliers.
class CubeScale {
public:
    explicit CubeScale(const std::array<Histogram256, 3>& histograms);

    int cellOf(Rgb pixel) const
    {
        return offsets_[0][pixel.red] + offsets_[1][pixel.green] + offsets_[2][pixel.blue];
    }

    Rgb centreOf(int cell) const;

private:
    std::array<std::array<uint16_t, 256>, 3> offsets_{};
    std::array<std::array<uint8_t, kCubeSide>, 3> centres_{};
};

/// The pixels in each cell, up to 65,535.
using CellCounts = std::vector<uint16_t>;

/// Cuts the cube into at most `count` boxes and answers the fullest cell of each, in ascending order.
std::vector<int> medianCut(const CellCounts& counts, size_t count);

/// Which of the chosen colours each cell takes. The colours spread from their own cells in waves.
class CellColours {
public:
    static constexpr int kMaxWaves = 24;

    /// The scale and the counts must outlive this.
    CellColours(const CubeScale& scale, const CellCounts& counts, std::span<const int> chosenCells);

    /// Every cell without a colour takes the nearest of its neighbours' colours.
    void spread();
    bool coverAllPixels() const;
    /// Gives the nearest colour of all to the occupied cells that no wave has reached.
    void coverTheRest();

    const std::vector<Rgb>& colours() const { return colours_; }
    int indexOf(int cell) const { return indices_[cell]; }

private:
    static constexpr int16_t kNoColour = -1;

    bool needsColour(int cell) const { return counts_[cell] > 0 && indices_[cell] == kNoColour; }
    int16_t nearestAround(int cell) const;

    const CubeScale& scale_;
    const CellCounts& counts_;
    std::vector<Rgb> colours_;
    std::vector<int16_t> indices_;
};

} // namespace qv::conv
