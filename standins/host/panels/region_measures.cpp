/*
 * Measures a region of an image, given as runs of pixels: its area, perimeter, levels, centre and
 * extent. `runsOf` turns an area into runs cut to the image, and `measureRegion` sums over them,
 * then converts lengths and areas with the spatial scales. `measureNames` and `measureCells` write
 * headings and values in the same order with the same measures left out, so that the columns
 * match. Runs include both their ends throughout.
 */
#include "standins/host/panels/region_measures.h"

#include "analysis/vexarz/area.h"
#include "analysis/vexcal/vexcal.h"
#include "platform/kernel/text.h"

#include <algorithm>
#include <cmath>

namespace qv::host {
namespace {

/// Pixels per unit across and down; one each without a spatial calibration.
std::pair<double, double> scalesOf(const Image& image)
{
    SpatialCal* cal = SCALGETHANDLE(image.id());
    double across = 1;
    double down = 1;
    if (cal) {
        SCALCONTROL(cal, SCALC_GETSCALE, 0, 0, &across);
        SCALCONTROL(cal, SCALC_GETSCALE, 1, 0, &down);
    }
    return {across, down};
}

/// Each pixel's calibrated level, the mean of the three for RGB.
std::vector<double> levelsOf(const OpenInstance& whole, const RowRun& row, IntensityCal* cal)
{
    const int count = lengthOf(row.run);
    const PixelType type = whole.type();
    // Bilevel lines are read as a byte for each pixel, which can take more room than their pitch:
    // 100 pixels need 100 bytes. Hence the larger of the two.
    std::vector<uint8_t> line(std::max<size_t>(whole.pitch(), whole.width()));
    const bool bilevel = type == IMT_BILEVEL;
    IMGETLINE(whole.id(), clampToShort(row.y), line.data(), bilevel ? IML_BYTES : IML_NATIVE);
    const int samples = type == IMT_RGB ? 3 : 1;
    // The lookup starts at the run's first pixel, so its column is turned into a distance in
    // bytes; for bilevel lines the two are the same.
    const size_t offset = bilevel ? row.run.first : row.run.first * lineBytes(type, 1);
    std::vector<double> values(static_cast<size_t>(count) * samples);
    // One value for each sample, of as many pixels as the run has.
    ICALLOOKUP(bilevel ? nullptr : cal, bilevel ? IMT_GRAY : type, line.data() + offset,
               static_cast<uint16_t>(count), values.data());
    if (samples == 1)
        return values;
    std::vector<double> means(count);
    // The three samples of a pixel lie side by side: pixel 2 is the mean of values 6, 7 and 8.
    for (int i = 0; i < count; ++i)
        means[i] = (values[3 * i] + values[3 * i + 1] + values[3 * i + 2]) / 3;
    return means;
}

/// Edges of the region's pixels that border on a pixel outside it, across and down.
std::pair<int64_t, int64_t> edgesOf(std::span<const RowRun> runs, const RECT& bounds)
{
    // One more cell on each side lets `at` read the neighbours of pixels on the bounds: a region
    // of 5 by 3 gets 7 by 5 cells.
    const int width = inclusiveWidth(bounds) + 2;
    const int height = inclusiveHeight(bounds) + 2;
    std::vector<uint8_t> inside(static_cast<size_t>(width) * height);
    const auto at = [&](int x, int y) -> uint8_t& {
        return inside[(y - bounds.top + 1) * width + (x - bounds.left + 1)];
    };
    for (const RowRun& row : runs)
        for (int x = row.run.first; x <= row.run.last; ++x)
            at(x, row.y) = 1;
    int64_t across = 0;
    int64_t down = 0;
    for (const RowRun& row : runs) {
        for (int x = row.run.first; x <= row.run.last; ++x) {
            // Empty neighbours above and below give horizontal edges, those left and right
            // vertical ones. A block 3 wide and 2 high has 6 and 4. Edges round holes count too.
            across += (at(x, row.y - 1) == 0) + (at(x, row.y + 1) == 0);
            down += (at(x - 1, row.y) == 0) + (at(x + 1, row.y) == 0);
        }
    }
    return {across, down};
}

} // namespace

std::string measureNames(const LeftOutMeasures& leftOut)
{
    std::string text;
    for (size_t measure = 0; measure < kMeasures; ++measure) {
        // Each heading begins with a tab, which leaves the first column of the row to the caller.
        if (!leftOut[measure])
            text += std::string("\t") + kMeasureNames[measure];
    }
    return text;
}

std::string measureCells(const Measures& values, const LeftOutMeasures& leftOut)
{
    std::string text;
    for (size_t measure = 0; measure < kMeasures; ++measure) {
        if (!leftOut[measure])
            text += formatText("\t%.6g", values[measure]);
    }
    return text;
}

std::vector<RowRun> runsOf(ArzHandle area, const RECT& image)
{
    std::vector<RowRun> rows;
    std::array<ArzRun, kMaxLineRuns> runs{};
    for (int y = image.top; y <= image.bottom; ++y) {
        const uint16_t count = ARZGETLINE(area, runs.data(), clampToShort(y));
        for (const ArzRun run : std::span(runs).first(count)) {
            // A run wholly outside the image turns round when cut: 300 to 320 with the image's
            // right at 255 becomes 300 to 255, and the test below drops it.
            const ArzRun cut{std::max<int16_t>(run.first, clampToShort(image.left)),
                             std::min<int16_t>(run.last, clampToShort(image.right))};
            if (cut.first <= cut.last)
                rows.push_back({y, cut});
        }
    }
    return rows;
}

// The runs may come in any order but must not overlap, as a pixel in two of them would be counted
// twice.
Measures measureRegion(const Image& image, std::span<const RowRun> runs)
{
    Measures measures{};
    // Without pixels the means would divide by zero and the bounds would be reversed, so all
    // measures stay 0.
    if (runs.empty())
        return measures;
    const OpenInstance whole(image.id(), IMA_READ);
    IntensityCal* cal = ICALGETHANDLE(image.id());
    double pixels = 0, sumX = 0, sumY = 0, sum = 0;
    double lowest = HUGE_VAL, highest = -HUGE_VAL;
    int left = INT16_MAX, top = INT16_MAX, right = INT16_MIN, bottom = INT16_MIN;
    for (const RowRun& row : runs) {
        const int count = lengthOf(row.run);
        pixels += count;
        // The columns of a run add up to its length times the middle of its ends: 4 to 7 gives 4 *
        // 11 / 2 = 22.
        sumX += count * (row.run.first + row.run.last) / 2.0;
        sumY += double(count) * row.y;
        left = std::min<int>(left, row.run.first);
        right = std::max<int>(right, row.run.last);
        top = std::min(top, row.y);
        bottom = std::max(bottom, row.y);
        for (const double level : levelsOf(whole, row, cal)) {
            sum += level;
            lowest = std::min(lowest, level);
            highest = std::max(highest, level);
        }
    }
    const RECT bounds = makeRect(left, top, right, bottom);
    const auto [across, down] = scalesOf(image);
    const auto [horizontalEdges, verticalEdges] = edgesOf(runs, bounds);
    // Scales are pixels per unit, so measures are divided by them: at 10 across and 5 down, 200
    // pixels have an area of 4, and a block of 3 by 2 has a perimeter of 6 / 10 + 4 / 5 = 1.4. The
    // centre stays in pixels.
    auto set = [&](Measure measure, double value) { measures[static_cast<size_t>(measure)] = value; };
    set(Measure::Area, pixels / (across * down));
    set(Measure::Perimeter, double(horizontalEdges) / across + double(verticalEdges) / down);
    set(Measure::Mean, sum / pixels);
    set(Measure::Lowest, lowest);
    set(Measure::Highest, highest);
    set(Measure::CentreX, sumX / pixels);
    set(Measure::CentreY, sumY / pixels);
    set(Measure::Width, inclusiveWidth(bounds) / across);
    set(Measure::Height, inclusiveHeight(bounds) / down);
    return measures;
}

} // namespace qv::host
