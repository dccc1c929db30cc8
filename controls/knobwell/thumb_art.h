// The pictures of the sliders' thumbs.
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

} // namespace qv::knobwell
