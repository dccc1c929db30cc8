/*
 * Lays entries out row by row in equal cells and finds the entry under a point by testing the same
 * rectangles that cellRect gives.
 */
#include "extensions/gallery/gallery/grid.h"

#include "platform/gdi/rect.h"

#include <algorithm>

namespace qv::gallery {

Grid gridFor(SIZE area, int side, int count)
{
    Grid grid{.side = std::max(side, 1), .count = std::max(count, 0)};
    const int width = area.width - 20;
    const int height = area.height - 10;
    // With an area of 700 x 500, side 128 and 10 entries, cells are 148 x 168: 4 columns, 2 full
    // rows and a part row, 3 rows needed, 3 visible, scrollMaximum 2.
    grid.columns = std::max(width / grid.cellWidth(), 1);
    const int fullRows = std::max(height, 0) / grid.cellHeight();
    grid.neededRows = (grid.count + grid.columns - 1) / grid.columns;
    const int partRow = std::max(height, 0) % grid.cellHeight() != 0 ? 1 : 0;
    grid.rows = std::max(std::min(fullRows + partRow, grid.neededRows), 1);
    grid.scrollMaximum = grid.neededRows > fullRows ? grid.neededRows - 1 : 0;
    return grid;
}

RECT cellRect(const Grid& grid, int column, int row)
{
    // Worked out in 64 bits and then clamped, so a far cell cannot wrap round to a visible
    // position.
    const int64_t left = int64_t{column} * grid.cellWidth() + 20;
    const int64_t top = int64_t{row} * grid.cellHeight() + 10;
    return {clampToShort(left), clampToShort(top), clampToShort(left + grid.cellWidth()),
            clampToShort(top + grid.cellHeight())};
}

std::optional<int> entryAt(const Grid& grid, int firstRow, POINT point)
{
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const int entry = (firstRow + row) * grid.columns + column;
            if (entry < grid.count && PtInRect(cellRect(grid, column, row), point))
                return entry;
        }
    }
    return std::nullopt;
}

} // namespace qv::gallery
