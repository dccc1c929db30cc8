// Statements that change how an image is shown, or find out about the images that are open. Each records
// itself when it changes something, and throws `UserError` when it cannot.
#pragma once

#include "common/macro.h"
#include "standins/host/documents/document.h"

namespace qv::host {

/// 1 to 16 window pixels an image pixel, or -2 to -64 image pixels a window pixel, in powers of two.
void zoomTo(Document& document, int factor);
/// One step in or out, as the menu zooms, recorded as the zoom that it arrives at.
void zoomOneStep(Document& document, bool in);
/// Brings the image's pixel as near to the window's top left as scrolling allows.
void panTo(Document& document, POINT pixel);
/// Puts the window's top left there in the workspace.
void moveTo(Document& document, POINT corner);

/// `QvWsGetId(title, number)`: the number of the image with that window title, -1 when none.
void findNumber(const MacroArgBlock& arguments);
void showRulers(Document& document, bool shown);
void setRulerUnit(Document& document, int unit);
/// `QvGalGetActive(result)`: the View menu item of the gallery window's active gallery, 10000 and up; -1
/// while no gallery is open.
void findActiveGallery(const MacroArgBlock& arguments);
/// `QvWsGetName(number, buffer, size)`: the image's window title, cut to fit.
void copyName(const MacroArgBlock& arguments);

} // namespace qv::host
