// The cursors that stand in for the sliders' thumbs during a drag: a thumb's masks, which are bitmap
// resources of the library, with an arrow over them.
#pragma once

#include "platform/gdi/gdi.h"

namespace qv::knobwell {

/// The thumbs, by the masks that picture them.
enum class DragThumb { Vertical, Horizontal, Bottom, Top, Right, Left };

/// Reads the twelve mask bitmaps once, when the library is loaded; false when memory has run out.
bool readCursorMasks();

/// Empty when memory has run out.
OwnedCursor composeDragCursor(DragThumb thumb, POINT hotSpot, POINT arrowTip);

} // namespace qv::knobwell
