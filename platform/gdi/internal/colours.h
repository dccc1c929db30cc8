// What colours become on a screen of the chosen depth.
#pragma once

#include "platform/gdi/internal/object_table.h"

namespace qv::gdi {

inline constexpr int kPaletteDepth = 8;
inline constexpr int kSystemPaletteSize = 256;
inline constexpr int kFixedColourCount = 20;

/// The default palette.
const Palette& fixedColours();
/// The colours of a screen of 16.
const Palette& sixteenColours();
/// The 256 entries of an 8-bit screen: the fixed colours at both ends, what was realised between them.
Palette systemPalette();
/// 3-3-2 levels of red, green and blue.
const Palette& cubeColours();
/// Explicit entries count as the colours of the system palette that they refer to.
size_t nearestIndex(const Palette& palette, COLORREF colour);
/// What an entry shows.
PALETTEENTRY colourOfEntry(PALETTEENTRY entry);
void resetSystemPalette();

/// The nearest colour that the screen can show; at depth 8, through the palette.
Pixel screenColour(Pixel pixel, const Palette& palette = fixedColours());
/// Any of the three kinds of `COLORREF`, as the screen shows it or, when `exact`, as a printer does.
Pixel resolveColour(COLORREF colour, const Palette& palette, bool exact = false);
Pixel blackOrWhite(Pixel pixel);

} // namespace qv::gdi
