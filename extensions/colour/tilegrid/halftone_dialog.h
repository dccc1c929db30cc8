// The dialog that sets a halftone strip: which types and screens its tiles show, its output and size.
#pragma once

#include "extensions/colour/tilegrid/strip_params.h"
#include "platform/user/window.h"

QV_EXPORT LRESULT TSHALFTONEDLGFN(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::tilegrid {

/// True when the user confirmed; the block then holds the choice, the type names and the tiles' labels.
bool askForHalftones(StripParams& params, PixelType sourceType);

} // namespace qv::tilegrid
