// What sets the types of frame apart: their handles, and what dragging one does.
#pragma once

#include "controls/frames/frames.h"
#include "controls/frames/shape.h"

namespace qv::frames {

/// How far a handle reaches from its point.
inline constexpr int kHandleReach = 3;

/// Whether the type is always an upright rectangle, which at rest is drawn solid.
bool isUpright(int16_t type);
bool isHandle(int16_t type, Part part);
/// The arrow for a part that is no handle.
HCURSOR cursorOver(int16_t type, Part part);

Part partUnder(int16_t type, const Shape& shape, POINT pointer);

/// Follows the pointer with a part other than the centre, as far as the type allows. `atPress` is the
/// bounds when the drag began.
void dragHandle(int16_t type, Shape& shape, Part part, POINT pointer, const LongRect& atPress);

} // namespace qv::frames
