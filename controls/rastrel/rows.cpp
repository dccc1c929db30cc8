// Adding and deleting rows.
#include "common/status.h"
#include "controls/rastrel/layout.h"

using namespace qv;
using namespace qv::rastrel;

namespace {

/// It lies outside the table when there is no such row.
int rowToDelete(const Table& table, uint16_t row, bool byId)
{
    const std::vector<int16_t>& ids = table.contents.arrays().rowIds;
    // The cast lets a negative id match: -4 arrives as 65532. A table without ids takes the number
    // as an index, even when asked to go by id.
    if (byId && !ids.empty())
        return static_cast<int>(std::ranges::find(ids, static_cast<int16_t>(row)) - ids.begin());
    return row == GRID_LAST ? table.definition.rows - 1 : row;
}

} // namespace

int16_t GRIDADDLINE(HWND control, uint16_t index, const char* label, const int16_t* id, const float* values)
{
    const auto table = tableOf(control);
    if (!table)
        return false;
    const int rows = table->definition.rows;
    const int row = index == GRID_LAST ? rows : index;
    // Index 3 of three rows appends and index 4 is refused; a full table is refused too, since its
    // count could not grow within 16 bits.
    if (row > rows || rows == INT16_MAX)
        return false;
    const bool added = guarded(false, [&] {
        table->contents.insertRow(row, label, id, values);
        return true;
    });
    if (added)
        showAddedRow(*table, row);
    return added;
}

int16_t GRIDDELETELINE(HWND control, uint16_t row, uint16_t byId)
{
    const auto table = tableOf(control);
    // -1 stands for no table; GRID_LAST in an empty table gives -1 as well, so one check refuses
    // both.
    const int index = table ? rowToDelete(*table, row, byId) : -1;
    if (index < 0 || index >= table->definition.rows)
        return false;
    table->contents.eraseRow(index);
    closeUpDeletedRow(*table);
    return true;
}
