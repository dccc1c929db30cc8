// The pictures of the sliders' thumbs, and the cursors that stand in for them during a drag.
#pragma once

#include "platform/gdi/gdi.h"

namespace qv::knobwell {

/// Those of a slider.
extern const BitmapArt kHorizontalThumb;
extern const BitmapArt kVerticalThumb;
/// Those of a range slider, by the edge that they run along. White is not part of them.
extern const BitmapArt kTopThumb;
extern const BitmapArt kBottomThumb;
extern const BitmapArt kLeftThumb;
extern const BitmapArt kRightThumb;

void drawThumb(HDC dc, const BitmapArt& thumb, POINT centre, uint32_t operation);

/// Where the parts of a drag cursor lie in its 32 by 32 pixels.
struct CursorLayout {
    POINT hotSpot;
    POINT thumbCentre;
    POINT arrowTip;
};

/// The thumb in black and white, with an arrow over it. Empty when memory has run out.
OwnedCursor composeDragCursor(const BitmapArt& thumb, const CursorLayout& layout);

} // namespace qv::knobwell
