// Selecting cells and rows. Every flag word that changes is reported to the owner.
#pragma once

#include "controls/rastrel/table.h"

namespace qv::rastrel {

/// Toggles the cell or row at a point of a pane.
void click(Table& table, GridChild pane, POINT point);

/// These answer how many of the rows have changed.
int selectRows(Table& table, std::span<const GridPlace> rows, bool selected);
int selectAllRows(Table& table, bool selected);

/// Answers how many were written.
int listSelectedRows(const Table& table, std::span<GridPlace> rows);

} // namespace qv::rastrel
