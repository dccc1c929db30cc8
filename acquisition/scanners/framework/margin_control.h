// The preview control of the margins dialog, window class "margincontrol": a picture of the scanner bed
// with the scan window as a frame whose edges, or the whole of it, the user drags.
//
// The dialog and the control speak in the bed's pixels at the context's resolution; the control maps
// them onto its inner area (the client area less a border of 2 pixels) and back.
#pragma once

#include "platform/user/messages.h"

namespace qv::scanners {

inline constexpr const char* kMarginControlClass = "margincontrol";

enum MarginMessage : uint16_t {
    /// Both ways: wParam the edge in pixels. The control posts these while the user drags.
    MC_LEFT = WM_USER + 1,
    MC_RIGHT = WM_USER + 2, ///< the last pixel
    MC_TOP = WM_USER + 3,
    MC_BOTTOM = WM_USER + 4, ///< the last line
    /// lParam: the bed's height in its low word, its width in the high word.
    MC_EXTENT = WM_USER + 5,
    MC_REDRAWFRAME = WM_USER + 6,
    /// wParam: the line's number; lParam: a pointer to its bytes, one gray byte a pixel of the inner width.
    MC_PREVIEWLINE = WM_USER + 7,
    /// Around a preview: the frame, drawn by inversion, disappears and then comes back over the picture.
    MC_PREVIEWSTART = WM_USER + 8,
    MC_PREVIEWDONE = WM_USER + 9,
    /// wParam: the module whose cursor "CURSOR_NSEW" shows over the middle of the frame.
    MC_CURSORMODULE = WM_USER + 10,
    /// Only the right and bottom edges can be dragged.
    MC_FIXEDORIGIN = WM_USER + 11,
};

/// Registers the class for the driver's module; true when it is there.
bool registerMarginControl();

} // namespace qv::scanners

QV_EXPORT LRESULT MARGINCONTROLPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
