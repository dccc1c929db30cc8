// The sources' own dialogs: the one that a source shows while it is enabled, and the choice of a source.
#pragma once

#include "common/twain.h"

#include <string>
#include <vector>

namespace qv::twain {

class Source;

/// Modeless, owned by the parent: the device's mode, depth, resolution and feeder, and Scan and Close,
/// which tell the source. No window when it cannot be made.
HWND openSourceDialog(Source& source, HWND parent);

/// Modal: the names to choose from, the current one selected. The index chosen, or -1 for Cancel.
int chooseSource(HWND parent, const std::vector<std::string>& names, int current);

} // namespace qv::twain
