// The hidden window that follows a rectangle dragged on the screen, shown as an inverted outline, and
// captures it when the button is released.
#pragma once

#include "platform/user/messages.h"

namespace qv::shotbox {

inline constexpr const char* kSelectionClass = "ScrnCaptDLLWClass";

bool registerSelectionClass();

/// Creates the window and starts the selection; none when the window cannot be made.
HWND startSelection();

} // namespace qv::shotbox
