// Statements that set display tables, keep them in files and show them.
//
// A display table file is text: a comment line of its description, then a line for each level from 0 to
// 255: the level and the red, green and blue levels that it is shown as.
//
//     # Film, pushed one stop
//     0 0 0 0
//     1 2 2 2
//     ...
#pragma once

#include "standins/host/script/host_statements.h"

#include <span>

namespace qv::host {

std::span<const HostStatement> displayTableStatements();

std::string displayTableText(const DisplayLut& table, std::string_view description);
/// Throws `UserError`, naming the line, for a text that does not give every level once and in order.
DisplayLut parseDisplayTable(std::string_view text);

} // namespace qv::host
