// Statements that turn an image, or resize it into a new one, or read it again from its file. Each records
// itself when it has worked, and throws `UserError` when it has not.
#pragma once

#include "standins/host/documents/document.h"

namespace qv::host {

/// Mirrors the image left to right with 0, or flips it top to bottom with 1, as a change that can be undone.
void orient(Document& document, int how);

/// A new image turned by 90, 180 or 270 degrees, clockwise or against the clock.
void rotate(const Document& document, int angle, bool anticlockwise);

/// A new image of that size from the whole image or the area's bounds, each pixel the one under its centre.
void scale(const Document& document, int width, int height, bool area);

/// Reads the image's file again over the pixels, as a change that can be undone.
void reload(Document& document);

/// A new image of that size of the rectangle of the image, each pixel the one under its centre.
OwnedImage scaledCopy(const Image& image, const RECT& rect, int width, int height);

/// A new image of that rectangle of the image, with its palette, range and display table.
OwnedImage copyOf(const Image& image, const RECT& rect);

} // namespace qv::host
