/*
 * Groups runs of pixels into connected objects and reshapes single objects by filling holes,
 * smoothing outlines and dividing them where they are thin. Grouping works on the runs themselves
 * with a union-find forest. Reshaping draws the runs into a `Mask`, changes its cells and reads
 * the result back as runs in the image's coordinates. The functions share no state, but they rely
 * on runs ordered by line, and the reshaping needs at least one run.
 */
#include "standins/host/panels/object_shapes.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace qv::host {
namespace {

// Climbs to the run that is its own parent. On the way each visited run is hooked to its
// grandparent, which shortens later climbs: in the chain 0, 1, 2, 3 a climb from 0 goes to 2 and
// then to 3, and leaves 0 pointing at 2.
size_t rootOf(std::vector<size_t>& parent, size_t run)
{
    while (parent[run] != run)
        run = parent[run] = parent[parent[run]];
    return run;
}

// Both ends of a run are inclusive. Columns 3 to 5 above 6 to 9 share no column, so they touch
// only with the reach of 1, at a corner.
bool touch(ArzRun above, ArzRun below, bool eightConnected)
{
    const int reach = eightConnected ? 1 : 0;
    return above.first <= below.last + reach && above.last + reach >= below.first;
}

} // namespace

// Unites touching runs of neighbouring lines first, then hands out object numbers by root in a
// second pass. Runs of the same line are not compared with each other; they join through the lines
// above or below them.
std::vector<std::vector<RowRun>> connected(const std::vector<RowRun>& runs, bool eightConnected)
{
    std::vector<size_t> parent(runs.size());
    std::iota(parent.begin(), parent.end(), 0);
    size_t previous = 0;
    size_t previousEnd = 0;
    for (size_t row = 0; row < runs.size();) {
        size_t end = row;
        while (end < runs.size() && runs[end].y == runs[row].y)
            ++end;
        const bool adjacent = previousEnd > previous && runs[previous].y == runs[row].y - 1;
        for (size_t below = row; adjacent && below < end; ++below) {
            for (size_t above = previous; above < previousEnd; ++above) {
                if (touch(runs[above].run, runs[below].run, eightConnected))
                    parent[rootOf(parent, above)] = rootOf(parent, below);
            }
        }
        previous = row;
        previousEnd = end;
        row = end;
    }
    std::vector<std::vector<RowRun>> objects;
    std::map<size_t, size_t> numbers;
    for (size_t run = 0; run < runs.size(); ++run) {
        // The number offered is the count of objects so far, and it is taken only if the root is
        // new. Objects therefore come in the order of their first runs, and each keeps its runs in
        // the order given.
        const auto [found, added] = numbers.try_emplace(rootOf(parent, run), objects.size());
        if (added)
            objects.emplace_back();
        objects[found->second].push_back(runs[run]);
    }
    return objects;
}

namespace {

/// Cells over an object's bounds and a margin all round, in which it is reshaped. Cells of one byte serve
/// where the values are few, since an object may cover most of a large image.
template <class Cell>
class Mask {
public:
    Mask(std::span<const RowRun> runs, int margin)
    {
        int right = INT16_MIN;
        left_ = INT16_MAX;
        for (const RowRun& row : runs) {
            left_ = std::min<int>(left_, row.run.first);
            right = std::max<int>(right, row.run.last);
        }
        top_ = runs.front().y - margin;
        left_ -= margin;
        width = right - left_ + 1 + margin;
        height = runs.back().y - top_ + 1 + margin;
        cells_.assign(static_cast<size_t>(width) * height, 0);
        for (const RowRun& row : runs)
            for (int x = row.run.first; x <= row.run.last; ++x)
                at(x - left_, row.y - top_) = 1;
    }

    int width;
    int height;

    Cell& at(int x, int y) { return cells_[static_cast<size_t>(y) * width + x]; }
    // Unlike `at`, this accepts places outside the mask and reads them as 0, so neighbours of
    // border cells need no test of their own.
    int valueAt(int x, int y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : cells_[static_cast<size_t>(y) * width + x];
    }

    /// The runs of the cells that hold the value, in the image's coordinates.
    std::vector<RowRun> runsOf(int value) const
    {
        std::vector<RowRun> runs;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width;) {
                if (valueAt(x, y) != value) {
                    ++x;
                    continue;
                }
                const int first = x;
                while (x < width && valueAt(x, y) == value)
                    ++x;
                // `x` already stands one past the run, hence `x - 1`. With `left_` 9, cells 1 to 5
                // become columns 10 to 14 again.
                runs.push_back({y + top_, {clampToShort(first + left_), clampToShort(x - 1 + left_)}});
            }
        }
        return runs;
    }

private:
    std::vector<Cell> cells_;
    int left_;
    int top_;
};

constexpr std::array<POINT, 4> kSides{POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}};
constexpr std::array<POINT, 8> kAround{POINT{1, 0}, POINT{-1, 0}, POINT{0, 1},  POINT{0, -1},
                                       POINT{1, 1}, POINT{-1, 1}, POINT{1, -1}, POINT{-1, -1}};

/// Marks with `value` every cell of `open` that can be reached from the first through the steps.
template <class Cell, size_t Steps>
void flood(Mask<Cell>& mask, std::vector<POINT> pending, int open, int value,
           const std::array<POINT, Steps>& steps)
{
    // Cells are marked as they are put on the list, so none is put there twice and the loop ends;
    // this needs `value` to differ from `open`. The caller marks the starting cells itself.
    while (!pending.empty()) {
        const POINT at = pending.back();
        pending.pop_back();
        for (const POINT step : steps) {
            const int x = at.x + step.x;
            const int y = at.y + step.y;
            // The bounds are tested as well because `valueAt` gives 0 outside, which would pass
            // for open when `open` is 0, and the write would miss the mask.
            if (mask.valueAt(x, y) == open && x >= 0 && y >= 0 && x < mask.width && y < mask.height) {
                mask.at(x, y) = static_cast<Cell>(value);
                pending.push_back(makePoint(x, y));
            }
        }
    }
}

} // namespace

std::vector<RowRun> withHoles(const std::vector<RowRun>& runs)
{
    constexpr int kOutside = 2;
    // The margin puts a ring of empty cells round the object, so the corner is outside it and one
    // flood from there reaches all of the outside.
    Mask<uint8_t> mask(runs, 1);
    mask.at(0, 0) = kOutside;
    // Going by sides only, the flood cannot slip between pixels that meet at a corner: four pixels
    // above, below, left and right of a cell enclose it.
    flood(mask, {makePoint(0, 0)}, 0, kOutside, kSides);
    std::vector<RowRun> filled = mask.runsOf(0);
    const std::vector<RowRun> object = mask.runsOf(1);
    // Holes and object were collected separately, so the sort brings them back into line order.
    // They are not merged: object columns 2 to 3 and 7 to 8 with a hole between come out as three
    // runs.
    filled.insert(filled.end(), object.begin(), object.end());
    std::ranges::sort(filled, [](const RowRun& a, const RowRun& b) {
        return std::tie(a.y, a.run.first) < std::tie(b.y, b.run.first);
    });
    return filled;
}

std::vector<RowRun> smoothed(const std::vector<RowRun>& runs, int passes)
{
    Mask<uint8_t> mask(runs, passes + 1);
    for (int pass = 0; pass < passes; ++pass) {
        // A pass writes to a copy, so that each cell is judged by its neighbours as they were
        // before the pass.
        Mask<uint8_t> next = mask;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                int set = mask.valueAt(x, y);
                for (const POINT step : kAround)
                    set += mask.valueAt(x + step.x, y + step.y);
                // Five of nine is the majority. A corner of a solid block counts 4 and goes, a
                // cell on its straight edge counts 6 and stays. A block of 2 by 2 vanishes, so the
                // result may be empty.
                next.at(x, y) = set >= 5 ? 1 : 0;
            }
        }
        mask = std::move(next);
    }
    return mask.runsOf(1);
}

namespace {

/// The object's pixels, each with the number of the part that is left of it after the peelings and
/// lies nearest; all one part when the peelings leave fewer than two.
Mask<int32_t> parted(const std::vector<RowRun>& runs, int passes)
{
    Mask<int32_t> mask(runs, 1);
    // `core` is peeled while `mask` keeps the full object, over which the parts grow back later.
    Mask<int32_t> core = mask;
    for (int pass = 0; pass < passes; ++pass) {
        // A cell goes when one of its four sides is empty. Reading from `core` and clearing in
        // `next` takes off a single layer in each pass: a neck two pixels wide is gone after one,
        // while a block of 5 by 5 still has 3 by 3.
        Mask<int32_t> next = core;
        for (int y = 0; y < core.height; ++y)
            for (int x = 0; x < core.width; ++x)
                if (core.valueAt(x, y) && std::ranges::any_of(kSides, [&](POINT step) {
                        return core.valueAt(x + step.x, y + step.y) == 0;
                    }))
                    next.at(x, y) = 0;
        core = std::move(next);
    }
    // Number the parts of the core from 2, then grow each back over the object, nearest first.
    int parts = 0;
    std::vector<POINT> frontier;
    for (int y = 0; y < core.height; ++y) {
        for (int x = 0; x < core.width; ++x) {
            if (core.valueAt(x, y) != 1)
                continue;
            // Starting from 2 leaves 0 for empty cells and 1 for object cells without a part yet,
            // which the search above looks for.
            const int part = 2 + parts++;
            core.at(x, y) = part;
            flood(core, {makePoint(x, y)}, 1, part, kAround);
        }
    }
    // Covers a core that was peeled away entirely as well as one that stayed whole.
    if (parts < 2)
        return mask;
    for (int y = 0; y < core.height; ++y)
        for (int x = 0; x < core.width; ++x)
            if (core.valueAt(x, y) >= 2) {
                mask.at(x, y) = core.valueAt(x, y);
                frontier.push_back(makePoint(x, y));
            }
    // Each round grows all the parts by one step, so a pixel goes to the part that reaches it in
    // the fewest steps. Once numbered it is no longer 1 and is not taken again; at equal distance
    // the part that comes first in the frontier wins.
    while (!frontier.empty()) {
        std::vector<POINT> next;
        for (const POINT at : frontier) {
            for (const POINT step : kAround) {
                const int x = at.x + step.x;
                const int y = at.y + step.y;
                if (mask.valueAt(x, y) == 1) {
                    mask.at(x, y) = mask.valueAt(at.x, at.y);
                    next.push_back(makePoint(x, y));
                }
            }
        }
        frontier = std::move(next);
    }
    return mask;
}

} // namespace

std::vector<std::vector<RowRun>> splitAtNecks(const std::vector<RowRun>& runs, int passes)
{
    const Mask<int32_t> parts = parted(runs, passes);
    std::vector<std::vector<RowRun>> fragments;
    for (int part = 1; !parts.runsOf(part).empty() || part < 2; ++part)
        fragments.push_back(parts.runsOf(part));
    return fragments;
}

} // namespace qv::host
