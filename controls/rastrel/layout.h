// Placing and scrolling the panes.
#pragma once

#include "controls/rastrel/table.h"

namespace qv::rastrel {

/// Follows the dialog's size, and fills the control with whole cells.
void layOut(Table& table);

/// Acts on WM_HSCROLL or WM_VSCROLL. The panes are repainted when the scrolling ends.
void scroll(Table& table, uint16_t message, WPARAM code, LPARAM lParam);
/// Shows the row first, as far as the last page allows.
void scrollToRow(Table& table, int row);

void showAddedRow(Table& table, int row);
void closeUpDeletedRow(Table& table);

} // namespace qv::rastrel
