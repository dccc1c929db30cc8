// The dialog that sets a gamma, brightness or contrast strip: its grid, its size, its ranges and channels.
#pragma once

#include "extensions/colour/tilegrid/strip_params.h"
#include "platform/user/window.h"

QV_EXPORT LRESULT TESTSTRIPDLGFN(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::tilegrid {

/// Runs the dialog on the block parked in the host's main window; true when the user confirmed, and the
/// block then holds what was chosen.
bool askForRanges(const StripParams& params);

} // namespace qv::tilegrid
