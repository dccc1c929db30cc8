// The headers and colour tables through which rows reach each class of screen.
#pragma once

#include "imaging/qvwdisp/display_class.h"
#include "platform/gdi/dib.h"

namespace qv::disp {

/// On a palette screen the tables hold indices into the palette of that kind; elsewhere they hold colours.
struct DibFormat {
    BITMAPINFO info;
    int usage = DIB_RGB_COLORS;
    PaletteKind palette = PaletteKind::Colour;
};

DibFormat bilevelFormat(DisplayClass screen);
/// A byte is a gray level or, with sixteen colours, one of black, gray, light gray and white.
DibFormat grayFormat(DisplayClass screen);
/// Triples in true colour; else a byte is a 3-3-2 index or, with sixteen colours, red 1, green 2 and blue 4.
DibFormat colourFormat(DisplayClass screen);
/// A byte is a level, shown as near to its colour in the table as the screen can.
DibFormat pseudoColourFormat(DisplayClass screen, const DisplayLut& colours);

} // namespace qv::disp
