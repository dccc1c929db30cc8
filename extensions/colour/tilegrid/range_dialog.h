// The dialog that sets a gamma, brightness or contrast strip: its grid, its size, its ranges and channels.
#pragma once

#include "extensions/colour/tilegrid/strip_params.h"
#include "platform/user/window.h"

QV_EXPORT LRESULT TESTSTRIPDLGFN(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::tilegrid {

/// True when the user confirmed; the block then holds what was chosen.
bool askForRanges(StripParams& params, PixelType sourceType);

} // namespace qv::tilegrid
