#pragma once

#include "platform/gdi/cursor.h"

#include <SDL.h>

namespace qv::backend {

/// The caller frees it; null when the desktop cannot make it.
SDL_Cursor* makeCursor(const CursorShape& shape);

} // namespace qv::backend
