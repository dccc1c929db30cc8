// The key colour of boards that show live video where the caller's window holds it: an explicit palette
// whose entry i is system palette index i, and the fill of the live area with one of its indices.
#pragma once

#include "platform/gdi/objects.h"

namespace qv::grabbers {

/// 256 entries, entry i referring to system palette index i.
OwnedPalette explicitPalette();

/// Selects the palette into the context as a background palette, realises it, fills the area with a solid
/// brush of the palette index and restores the context's palette and brush.
void fillWithKey(HDC dc, HPALETTE palette, int index, int x, int y, int width, int height);

} // namespace qv::grabbers
