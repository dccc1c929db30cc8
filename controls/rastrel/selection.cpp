/*
 * Turns clicks and lists of rows into flips of GRIDF_SELECTED. Cells and Rows offer the same three
 * methods, so one set of templates serves both: select checks the style and the lock, and mark
 * flips the bit, after which changed has the item repainted and reported. The owner may delete
 * rows during that report, so sizes and flags are read afresh after it rather than kept.
 */
#include "controls/rastrel/selection.h"

#include "controls/rastrel/requests.h"

namespace qv::rastrel {
namespace {

/// The cells, or the rows. Their flags are looked up at every step, since a report may move them.
struct Cells {
    Table& table;

    std::span<uint16_t> flags() const { return table.contents.cellFlags(); }
    uint16_t style() const { return table.definition.cellStyle; }

    void changed(size_t index) const
    {
        const int row = static_cast<int>(index / table.definition.columns);
        const int column = static_cast<int>(index % table.definition.columns);
        const RECT rect = table.cellRect(row, column);
        // Comes before the report, during which the owner may delete the row or close the table.
        InvalidateRect(table.child(GRID_CELLS), &rect, true);
        reportCellFlags(table, row, column);
    }
};

struct Rows {
    Table& table;

    std::span<uint16_t> flags() const { return table.contents.rowFlags(); }
    uint16_t style() const { return table.definition.rowStyle; }

    void changed(size_t index) const
    {
        const int row = static_cast<int>(index);
        RECT band = table.cellRect(row, table.firstColumn);
        band.right = INT16_MAX;
        InvalidateRect(table.child(GRID_ROWHEADERS), &band, true);
        InvalidateRect(table.child(GRID_CELLS), &band, true);
        reportRowFlags(table, row);
    }
};

bool isSelected(const auto& items, size_t index)
{
    return itemAt(items.flags(), index) & GRIDF_SELECTED;
}

bool mark(const auto& items, size_t index, bool selected)
{
    // An item that already is as wanted causes no report; the flip below relies on this check.
    if (index >= items.flags().size() || isSelected(items, index) == selected)
        return false;
    items.flags()[index] ^= GRIDF_SELECTED;
    items.changed(index);
    return true;
}

/// Answers whether the item has changed.
bool select(const auto& items, size_t index, bool selected)
{
    if (!(items.style() & GRIDS_SELECTABLE) || index >= items.flags().size() ||
        (items.flags()[index] & GRIDF_LOCKED))
        return false;
    if (selected && !isSelected(items, index) && !(items.style() & GRIDS_MULTIPLE)) {
        // Takes the old selection away first, locked items included, so the owner hears of that
        // before the new one.
        for (size_t other = 0; other < items.flags().size(); ++other)
            mark(items, other, false);
    }
    return mark(items, index, selected);
}

void toggle(const auto& items, size_t index)
{
    select(items, index, !isSelected(items, index));
}

} // namespace

void click(Table& table, GridChild pane, POINT point)
{
    const int row = table.firstRow + point.y / table.rowHeight;
    const int column = table.firstColumn + point.x / table.cellWidth;
    // The signs are checked because division rounds towards zero: y = -5 would otherwise hit the
    // first row in view.
    if (point.x < 0 || point.y < 0 || row >= table.endRow())
        return;
    const bool onCell = pane == GRID_CELLS && column < table.endColumn();
    if (onCell && (table.definition.cellStyle & GRIDS_SELECTABLE))
        toggle(Cells{table}, table.cellIndex(row, column));
    else if (onCell || pane == GRID_ROWHEADERS)
        toggle(Rows{table}, row);
}

int selectRows(Table& table, std::span<const GridPlace> rows, bool selected)
{
    int changed = 0;
    // Counts only the rows named: with single selection, naming the unselected rows 2 and then 5
    // answers 2, though 5 alone stays selected.
    for (const GridPlace& place : rows)
        changed += place.row >= 0 && select(Rows{table}, place.row, selected);
    return changed;
}

int selectAllRows(Table& table, bool selected)
{
    int changed = 0;
    for (int row = 0; row < table.definition.rows; ++row)
        changed += select(Rows{table}, row, selected);
    return changed;
}

int listSelectedRows(const Table& table, std::span<GridPlace> rows)
{
    int count = 0;
    for (int16_t row = 0; row < table.definition.rows && count < std::ssize(rows); ++row) {
        if (table.flagsOfRow(row) & GRIDF_SELECTED)
            rows[count++] = {row};
    }
    return count;
}

} // namespace qv::rastrel
