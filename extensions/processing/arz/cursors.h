#pragma once

#include "platform/user/user.h"

namespace qv::arz {

/// A cross beside a circle: the next drag draws an ellipse.
HCURSOR circleCursor();
/// A sight on the point at which a trace has ended.
HCURSOR dragCursor();

/// Where the pointer is in a window's client area.
POINT pointerIn(HWND window);

} // namespace qv::arz
