#pragma once

#include "controls/rastrel/table.h"

namespace qv::rastrel {

/// What the panes leave free of the control: the corner, and the places of the scroll bars.
void paintControl(const Table& table);
void paintPane(const Table& table, GridChild pane);

} // namespace qv::rastrel
