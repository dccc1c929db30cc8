#pragma once

#include "extensions/kit/modeless_dialog.h"

#include <optional>

namespace qv::arz {

extern kit::ModelessDialog managerDialog;

void openManager();

/// Lists the named areas anew, if the dialog is open, and selects one or none.
void showAreas(std::optional<size_t> selected = {});

} // namespace qv::arz
