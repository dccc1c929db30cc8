// Between the options and a filter's statement, in both directions.
#pragma once

#include "extensions/processing/sievera/filters.h"

namespace qv::sievera {

void recordStatement(const Filter& filter);

/// The current options, with the filter and its arguments taken from a statement.
FilterOptions optionsFrom(const Filter& filter, const MacroArgBlock* cells);

} // namespace qv::sievera
