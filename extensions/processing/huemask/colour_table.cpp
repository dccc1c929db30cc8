/*
 * Keeps the set of chosen colours as a cube of byte cells, with red as the slowest axis and blue
 * as the fastest. update and add change the set, colours lists it, and classify looks pixels up in
 * it through a table from level to step.
 */
#include "extensions/processing/huemask/colour_table.h"

#include <functional>

namespace qv::huemask {
namespace {

/// Spreads every non-zero cell to its two neighbours on the axis along which they lie `stride` apart.
std::vector<uint8_t> widened(std::span<const uint8_t> cube, size_t side, size_t stride)
{
    // A separate result keeps a newly set cell from spreading again within the same pass.
    std::vector<uint8_t> result(cube.size());
    for (size_t cell = 0; cell < cube.size(); ++cell) {
        // The position along the axis stops spreading at its ends: with side 8 and stride 1, cell
        // 7 is step 7, and cell 8 belongs to the next row.
        const size_t step = cell / stride % side;
        result[cell] =
            cube[cell] || (step > 0 && cube[cell - stride]) || (step + 1 < side && cube[cell + stride]);
    }
    return result;
}

} // namespace

ColourTable::ColourTable(int sensitivity, bool full)
    : sensitivity_(sensitivity), cells_(cellAt(divisions(), 0, 0), full)
{
    // Pixels are rounded as the histogram library rounds them when it counts.
    for (int level = 0; level < std::ssize(stepOfLevel_); ++level)
        stepOfLevel_[level] = static_cast<uint8_t>((level * (divisions() - 1) + 128) / 255);
}

void ColourTable::update(std::span<const uint8_t> counts, SelectMode mode)
{
    const size_t side = divisions();
    // One pass per axis turns a single counted cell into a block of 3 by 3 by 3, smaller at the
    // faces of the cube.
    const std::vector<uint8_t> marked =
        widened(widened(widened(counts, side, 1), side, side), side, side * side);
    for (size_t cell = 0; cell < cells_.size(); ++cell) {
        // Marked cells are cleared by Subtract and set by the other modes; unmarked ones change
        // under New alone.
        if (marked[cell])
            cells_[cell] = mode != SelectMode::Subtract;
        else if (mode == SelectMode::New)
            cells_[cell] = 0;
    }
}

void ColourTable::add(Rgb colour)
{
    const auto step = [this](int level) { return (level * (divisions() - 1) + 127) / 255; };
    cells_[cellAt(step(colour.red), step(colour.green), step(colour.blue))] = 1;
}

void ColourTable::add(const ColourTable& other)
{
    // Cells are matched by index, so both tables need the same number of divisions.
    std::ranges::transform(cells_, other.cells_, cells_.begin(), std::bit_or<uint8_t>());
}

std::vector<Rgb> ColourTable::colours() const
{
    const size_t side = divisions();
    const auto centre = [last = side - 1](size_t step) {
        // Rounded to the nearest level: with 16 steps, step 1 gives (255 + 7) / 15 = 17.
        return static_cast<uint8_t>((step * 255 + last / 2) / last);
    };
    std::vector<Rgb> centres;
    for (size_t cell = 0; cell < cells_.size(); ++cell) {
        if (cells_[cell])
            centres.push_back({centre(cell / side / side), centre(cell / side % side), centre(cell % side)});
    }
    return centres;
}

void ColourTable::classify(std::span<const Rgb> pixels, std::span<uint8_t> mask) const
{
    // By value, or every byte written would make the loop read them again.
    const auto maskOf = [side = divisions(), cells = cells_.data(), step = stepOfLevel_.data()](Rgb pixel) {
        // Chosen colours give 0 and the others 255. The mask needs room for as many bytes as there
        // are pixels.
        return cells[(step[pixel.red] * side + step[pixel.green]) * side + step[pixel.blue]] ? 0 : 255;
    };
    std::ranges::transform(pixels, mask.begin(), maskOf);
}

} // namespace qv::huemask
