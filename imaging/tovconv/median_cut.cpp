/*
 * Picks up to a given number of cells to stand for a whole colour histogram. Starting from one box
 * around the cube, it keeps cutting the box with the largest product of pixels and longest side,
 * until there are enough boxes or none is worth cutting. Each box then gives its fullest cell, and
 * the cells are returned in ascending order. Even a count of 0 gives one cell, since the first box
 * is there from the start.
 */
#include "imaging/tovconv/colour_cube.h"

#include <optional>

namespace qv::conv {
namespace {

using Levels = std::array<int, 3>;

struct Box {
    Levels lower;
    Levels upper; ///< inclusive
    int64_t pixels = 0;
    bool final = false;

    int side(size_t axis) const { return upper[axis] - lower[axis] + 1; }
    int64_t urgency() const { return final ? 0 : pixels * std::max({side(0), side(1), side(2)}); }

    template <class Visit>
    void forEachCell(Visit visit) const
    {
        for (int red = lower[0]; red <= upper[0]; ++red) {
            for (int green = lower[1]; green <= upper[1]; ++green) {
                for (int blue = lower[2]; blue <= upper[2]; ++blue)
                    visit(red * kCubeStrides[0] + green * kCubeStrides[1] + blue);
            }
        }
    }
};

/// The box's longest axis, the first of equals, if the box is worth cutting.
std::optional<size_t> axisToCut(const Box& box)
{
    constexpr int kShortestCutSide = 4;
    const std::array sides{box.side(0), box.side(1), box.side(2)};
    const size_t axis = std::ranges::max_element(sides) - sides.begin();
    return box.pixels > 1 && box.side(axis) >= kShortestCutSide ? std::optional(axis) : std::nullopt;
}

/// Cuts the box behind its median plane, or before it if that is the last, and answers the upper part.
Box cutOffUpperPart(Box& box, size_t axis, const CellCounts& counts)
{
    std::array<int64_t, kCubeSide> planes{};
    box.forEachCell([&](int cell) { planes[levelOfCell(cell, axis)] += counts[cell]; });

    int last = box.lower[axis];
    int64_t kept = planes[last];
    // The last plane is always left for the upper part. Planes of 5, 1, 2 and 2 pixels are cut
    // behind the first; planes of 1, 1, 1 and 7 behind the third, although that keeps only 3 of
    // the 10 pixels.
    while (kept < box.pixels / 2 && last + 1 < box.upper[axis])
        kept += planes[++last];

    Box rest = box;
    rest.lower[axis] = last + 1;
    rest.pixels -= kept;
    box.upper[axis] = last;
    box.pixels = kept;
    return rest;
}

int fullestCell(const Box& box, const CellCounts& counts)
{
    // The first cell visited replaces the -1 at once, so even a box without pixels yields a cell.
    // Among equals the first visited stays.
    int fullest = -1;
    box.forEachCell([&](int cell) {
        if (fullest < 0 || counts[cell] > counts[fullest])
            fullest = cell;
    });
    return fullest;
}

} // namespace

std::vector<int> medianCut(const CellCounts& counts, size_t count)
{
    Box cube{{0, 0, 0}, {kCubeSide - 1, kCubeSide - 1, kCubeSide - 1}};
    cube.forEachCell([&](int cell) { cube.pixels += counts[cell]; });

    std::vector<Box> boxes{cube};
    while (boxes.size() < count) {
        Box& box = *std::ranges::max_element(boxes, {}, &Box::urgency);
        if (box.urgency() == 0)
            break;
        const std::optional<size_t> axis = axisToCut(box);
        if (!axis) {
            // This brings the urgency down to 0; without it the loop would choose the same box for
            // ever.
            box.final = true;
            continue;
        }

        // An empty part is dropped, so the box shrinks towards its pixels and the number of boxes
        // stays the same. The reference must not be used after push_back, which may move the
        // boxes.
        const Box rest = cutOffUpperPart(box, *axis, counts);
        if (box.pixels == 0)
            box = rest;
        else if (rest.pixels > 0)
            boxes.push_back(rest);
    }

    std::vector<int> cells(boxes.size());
    std::ranges::transform(boxes, cells.begin(), [&](const Box& box) { return fullestCell(box, counts); });
    std::ranges::sort(cells);
    return cells;
}

} // namespace qv::conv
