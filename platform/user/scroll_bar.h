// Scroll bars: the two in a window's frame, and the one that is a scroll bar control's client area.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/user/messages.h"

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

inline constexpr uint16_t SB_LINEUP = 0;
inline constexpr uint16_t SB_LINEDOWN = 1;
inline constexpr uint16_t SB_PAGEUP = 2;
inline constexpr uint16_t SB_PAGEDOWN = 3;
inline constexpr uint16_t SB_THUMBPOSITION = 4;
inline constexpr uint16_t SB_THUMBTRACK = 5;
inline constexpr uint16_t SB_TOP = 6;
inline constexpr uint16_t SB_BOTTOM = 7;
inline constexpr uint16_t SB_ENDSCROLL = 8;

inline constexpr uint32_t SBS_HORZ = 0;
inline constexpr uint32_t SBS_VERT = 1;

/// Both ends are positions. A bar of the frame is shown when they differ and hidden when they do not,
/// which changes the client area and sends WM_SIZE.
QV_PLATFORM void SetScrollRange(HWND window, int bar, int minimum, int maximum, bool redraw = true);
/// Limits the position to the range and answers the previous one.
QV_PLATFORM int SetScrollPos(HWND window, int bar, int position, bool redraw = true);
QV_PLATFORM int GetScrollPos(HWND window, int bar);
QV_PLATFORM void ShowScrollBar(HWND window, int bar, bool show);

namespace qv {

/// How much is in view, in the units of the range. It sizes the thumb and nothing else.
QV_PLATFORM void setScrollPage(HWND window, int bar, int page);

/// Where a request of WM_HSCROLL or WM_VSCROLL leads from the bar's position, within its range.
QV_PLATFORM int scrollTarget(HWND window, int bar, WPARAM code, LPARAM lParam, int line, int page);

/// Draws the SB_CTL bar of a window over its client area: upright with SBS_VERT, marked if it has the focus.
QV_PLATFORM void paintScrollControl(HWND control, HDC context);

/// Takes over a press of the left button at a point of the control's client area. It returns at once; the
/// parent gets the scroll messages, repeated while the button is held, and SB_ENDSCROLL last.
QV_PLATFORM void trackScrollControl(HWND control, POINT point);

} // namespace qv
