// What colours become on a screen of the chosen depth.
#pragma once

#include "platform/gdi/internal/object_table.h"

namespace qv::gdi {

inline constexpr int kPaletteDepth = 8;
inline constexpr int kSystemPaletteSize = 256;
inline constexpr int kFixedColourCount = 20;

/// The default palette.
const Palette& fixedColours();
void resetSystemPalette();

/// The nearest colour that the screen can show; at depth 8, through the palette.
Pixel screenColour(Pixel pixel, const Palette& palette = fixedColours());
/// Any of the three kinds of `COLORREF`, as the screen shows it or, when `exact`, as a printer does.
Pixel resolveColour(COLORREF colour, const Palette& palette, bool exact = false);
Pixel blackOrWhite(Pixel pixel);

} // namespace qv::gdi
