// Where the thumbnails of a gallery lie in the window's thumbnail area.
#pragma once

#include "platform/gdi/types.h"

#include <optional>

namespace qv::gallery {

/// Each cell holds a picture of `side` pixels square with a margin of 10 and a label below it.
struct Grid {
    int side = 128;
    int count = 0;
    int columns = 1;
    /// The rows that can be seen, the last perhaps in part.
    int rows = 1;
    /// The rows that the entries need.
    int neededRows = 0;
    /// The largest first visible row.
    int scrollMaximum = 0;

    int cellWidth() const { return side + 20; }
    int cellHeight() const { return side + 40; }
};

/// The grid of `count` entries in a thumbnail area of that size.
Grid gridFor(SIZE area, int side, int count);

/// The cell in that column and row of the area.
RECT cellRect(const Grid& grid, int column, int row);

/// The entry whose cell holds the point, when the first visible row is `firstRow`; none between cells,
/// below the last entry and outside the visible rows.
std::optional<int> entryAt(const Grid& grid, int firstRow, POINT point);

} // namespace qv::gallery
