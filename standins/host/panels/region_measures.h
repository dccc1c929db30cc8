// What is measured of a set of an image's pixels, in the image's spatial and intensity calibrations.
#pragma once

#include "analysis/vexarz/vexarz.h"
#include "common/image.h"

#include <array>
#include <bitset>
#include <span>
#include <string>
#include <vector>

namespace qv::host {

/// A run of pixels on one line of an image.
struct RowRun {
    int y;
    ArzRun run;
};

enum class Measure : int16_t {
    Area,      ///< in square units
    Perimeter, ///< the length of the edges between it and what lies around it, in units
    Mean,      ///< level, in the intensity calibration
    Lowest,
    Highest,
    CentreX, ///< the centre of its pixels, in pixels
    CentreY,
    Width, ///< of its bounds, in units
    Height,
};
inline constexpr size_t kMeasures = 9;
inline constexpr std::array<const char*, kMeasures> kMeasureNames{
    "Area", "Perimeter", "Mean", "Lowest", "Highest", "Centre X", "Centre Y", "Width", "Height"};

using Measures = std::array<double, kMeasures>;
/// Which measures are left out of what is shown and saved.
using LeftOutMeasures = std::bitset<kMeasures>;

/// The names of the measures that are kept, and one row's values of them, each after a tab.
std::string measureNames(const LeftOutMeasures& leftOut);
std::string measureCells(const Measures& values, const LeftOutMeasures& leftOut);

/// The runs of an area inside the image, line by line from the top.
std::vector<RowRun> runsOf(ArzHandle area, const RECT& image);

/// Of runs that lie inside the image and do not overlap; all 0 for none.
Measures measureRegion(const Image& image, std::span<const RowRun> runs);

} // namespace qv::host
