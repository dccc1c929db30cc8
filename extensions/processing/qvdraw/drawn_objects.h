#pragma once

#include "platform/gdi/types.h"
#include "platform/user/messages.h"

namespace qv::qvdraw {

/// Draws the objects of the window's image and their labels. `painted` is in the window, and may be null.
void paintDrawnObjects(HWND window, HDC dc, const RECT* painted);

} // namespace qv::qvdraw
