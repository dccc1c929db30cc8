#pragma once

#include "controls/rastrel/contents.h"
#include "platform/user/user.h"

namespace qv::rastrel {

/// It belongs to the cells pane, and is shared because the owner may destroy it in any request.
struct Table : GridBlock {
    explicit Table(HWND control) : control(control) {}

    const HWND control;
    Contents contents{*this};

    HWND child(GridChild id) const { return GetDlgItem(control, id); }
    HFONT font() const { return handleFrom<HFONT>(SendMessage(control, WM_GETFONT)); }
    int cellCharacters() const { return std::max<int>(definition.cellCharacters, 1); }
    int rowLabelCharacters() const { return std::max<int>(definition.rowLabelCharacters, 0); }
    size_t cellIndex(int row, int column) const
    {
        return static_cast<size_t>(row) * definition.columns + column;
    }
    uint16_t flagsOfCell(int row, int column) const
    {
        return itemAt(contents.arrays().cellFlags, cellIndex(row, column));
    }
    uint16_t flagsOfRow(int row) const { return itemAt(contents.arrays().rowFlags, row); }

    /// Just beyond the last that is in view.
    int endColumn() const { return std::min<int>(firstColumn + visibleColumns, definition.columns); }
    int endRow() const { return std::min<int>(firstRow + visibleRows, definition.rows); }

    /// In the cells pane; the headers have the same extent along their side.
    RECT cellRect(int row, int column) const
    {
        return rectAt((column - firstColumn) * cellWidth, (row - firstRow) * rowHeight, cellWidth, rowHeight);
    }
};

/// Null for a control that is no table.
inline std::shared_ptr<Table> tableOf(HWND control)
{
    return stateOf<Table>(GetDlgItem(control, GRID_CELLS));
}

} // namespace qv::rastrel
