// What an image window shows: drawing, scrolling and zooming.
#pragma once

#include "platform/gdi/types.h"
#include "standins/host/documents/document.h"

namespace qv::host {

/// WM_SYSCOMMANDs of an image window, in the range after which the area tools redraw.
inline constexpr uint16_t SC_ZOOMIN = 811;
inline constexpr uint16_t SC_ZOOMOUT = 812;

/// Where the image lies in its window's client area.
RECT shownRect(const Document& document);

/// Draws the part of the image that is in view, and the empty space beside it.
void paintImage(HDC dc, const Document& document);

/// Draws an ellipse or a polygon while its tool does not.
void drawSelection(HDC dc, const Document& document);

/// Shows or hides the rulers, and moves the image out of their way or back.
void setRulersShown(Document& document, bool shown);

/// Follows a change of size, a scroll request, an arrow key or a zoom command; true when that is all
/// there is to do about the message.
bool changeView(Document& document, const MSG& message);

} // namespace qv::host
