#pragma once

#include "common/command_table.h"
#include "common/image.h"
#include "extensions/processing/sievera/options.h"

namespace qv::sievera {

/// Which options a filter has: those that its statement lists, and that its pane in the dialog shows.
enum class Arguments {
    None,
    SizeStrengthPasses,
    SizePasses,
    KernelStrengthPasses,
    ElementPasses,
    Threshold,
    DarkWidth,
};

struct Filter {
    FilterId id;
    MacroCode code;
    Arguments arguments;
    const char* progressTitle;
    /// Runs it with the current options, and records its statement if it came to that.
    void (*run)(const Filter& filter, const Instance& target);
};

std::span<const Filter> allFilters();

/// Null when there is none.
const Filter* filterWithId(int id);
const Filter* filterWithCode(uint16_t code);

/// Filters the active image inside its area, as the options say.
void applyFilter(const std::string& undoTitle);

} // namespace qv::sievera
