// Statements that move images through the clipboard, which holds them as device-independent bitmaps of 8 or
// 24 bits. Each records itself when it has worked, and throws `UserError` when it has not.
#pragma once

#include "standins/host/documents/document.h"

namespace qv::host {

void copyImage(const Document& document);
/// A new image of the clipboard's picture: RGB, gray when its colours are the gray levels, else palette.
void createFromClipboard();
/// The picture with its top left at (x, y) in the image, in the image's colours, as a change that can be
/// undone. What lies outside the image is left out.
void pasteFromClipboard(Document& document, POINT corner);

} // namespace qv::host
