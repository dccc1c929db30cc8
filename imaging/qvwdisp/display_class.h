// What kind of screen there is, and the palettes by which images are shown on it.
#pragma once

#include "common/pixel.h"
#include "platform/gdi/types.h"

namespace qv::disp {

enum class DisplayClass { Unsupported, SixteenColours, Palette, TrueColour };

/// Of the screen as it is now.
DisplayClass displayClass();

/// The gray palette has every fourth level.
inline constexpr int kGraysPerEntry = 4;

enum class PaletteKind { Gray, Colour };

constexpr bool isGray(int type)
{
    return type == IMT_GRAY || type == IMT_GRAY12 || type == IMT_FLOAT;
}

/// Selects and realises one of the library's palettes, and tells whether the screen's colours changed.
/// Does nothing unless the screen has a palette.
bool realisePalette(HDC dc, PaletteKind kind, bool background);

} // namespace qv::disp
