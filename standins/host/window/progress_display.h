#pragma once

#include <cstdint>

namespace qv::host {

/// The host's `ProgressProc`: a bar in the status line. Esc cancels the operation, and any macro with it.
int16_t showProgress(int16_t code, int16_t a, int16_t b, intptr_t c);

/// Between two statements: paints what the first has changed, and lets Esc stop the macro.
void showChanges();

} // namespace qv::host
