// Statements that make an image or change its pixels or area as a whole. Each records itself when it has
// worked, and throws `UserError` when it has not.
#pragma once

#include "standins/host/documents/document.h"

namespace qv::host {

/// A new image of that size and type, black or white all over, in a new window.
void createBlankImage(int width, int height, int type, bool white);

/// Gives an entry of a palette image's palette another colour, as a change that can be undone.
void setPaletteColor(Document& document, int index, Rgb color);
/// Change the foreground or background drawing colour as the colour service does, telling every client.
void setGrayBrush(bool foreground, int level);
void setPaletteBrush(bool foreground, int index);
void setRgbBrush(bool foreground, Rgb color);

/// Shows the levels from `first` to `last` as they are, as a change that can be undone.
void resetDisplayTable(Document& document, int first, int last);

/// Moves the area by so many pixels. The area is recorded as it then is, not as this move.
void moveArea(Document& document, int dx, int dy);

} // namespace qv::host
