// The dialog that sets a halftone strip: which types and screens its tiles show, its output and size.
#pragma once

#include "extensions/colour/tilegrid/strip_params.h"
#include "platform/user/window.h"

QV_EXPORT LRESULT TSHALFTONEDLGFN(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::tilegrid {

/// Reads the halftone choice from the profile into the block and runs the dialog on it, which must be the
/// block parked in the host's main window; true when the user confirmed, and the block then holds the
/// choice, the type names and the tiles' labels.
bool askForHalftones(StripParams& params);

} // namespace qv::tilegrid
