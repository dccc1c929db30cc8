// The palette: a button for each tool, and the two options.
#pragma once

#include "extensions/kit/modeless_dialog.h"

namespace qv::qvdraw {

inline constexpr int kThickLines = 1002;
inline constexpr int kFill = 1005;

/// Where the palette and the prompts lie below the top of the main window.
inline constexpr int kCaptionsDown = 10;

extern kit::ModelessDialog palette;

/// True only when it was opened now; an open one, or the prompt in its place, is activated.
bool showPalette();

} // namespace qv::qvdraw
