// The pens, brushes, font and palette that the gallery draws with, made when the module is loaded.
#pragma once

#include "platform/gdi/objects.h"

namespace qv::gallery {

inline constexpr COLORREF kLightGray = RGB(192, 192, 192);
inline constexpr COLORREF kDarkGray = RGB(128, 128, 128);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

struct DrawingTools {
    OwnedPen bluePen;
    OwnedBrush blueBrush;
    OwnedBrush grayBrush;
    OwnedPen darkPen;
    OwnedPen redPen;
    OwnedPen grayPen;
    OwnedPen framePen;
    OwnedFont labelFont;
    /// The 3-3-2 palette, which every thumbnail's pixels index.
    OwnedPalette palette;
};

void makeDrawingTools();
void deleteDrawingTools();
/// Only between the two.
const DrawingTools& tools();

} // namespace qv::gallery
