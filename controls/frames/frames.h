// FRAMES gives a window one selection frame, which the user draws, moves and reshapes with the mouse.
//
// The window says how it shows its image, passes its messages to `FRAMEPROC`, and hides the frame around
// its own painting. Unless stated otherwise a call answers 1, and 0 for a window without a frame.
#pragma once

#include "platform/user/messages.h"

inline constexpr int16_t FRMODE_OFF = 0;
inline constexpr int16_t FRMODE_CREATE = 1; ///< the next drag draws a new frame, and ends in `FRMODE_EDIT`
inline constexpr int16_t FRMODE_EDIT = 2;

/// What the handles do. Every type but the first moves when its inside is dragged.
inline constexpr int16_t FRT_NONE = 0;
inline constexpr int16_t FRT_MOVE = 1;
inline constexpr int16_t FRT_RESIZE = 2;
inline constexpr int16_t FRT_ASPECT = 3; ///< keeps the ratio of width to height
inline constexpr int16_t FRT_ROTATE = 4;
inline constexpr int16_t FRT_SKEW = 5;
inline constexpr int16_t FRT_QUAD = 6;      ///< any convex quadrilateral
inline constexpr int16_t FRT_KEYSTONEH = 7; ///< the top or bottom edge grows about its middle
inline constexpr int16_t FRT_KEYSTONEV = 8; ///< the left or right edge does
inline constexpr int16_t FRT_CENTRED = 9;   ///< resizes about its centre
inline constexpr int16_t FRT_POW2 = 10;     ///< its sides are powers of two

/// Sent to the window, without parameters.
inline constexpr uint16_t FRM_DRAGEND = 0x6E5;
inline constexpr uint16_t FRM_CREATEBEGIN = 0x6E6; ///< any drag begins
inline constexpr uint16_t FRM_DRAGGING = 0x6E7;

/// In 1/10,000 of a window pixel.
struct FrameCorners {
    int32_t topLeftX = 0;
    int32_t topLeftY = 0;
    int32_t bottomLeftX = 0;
    int32_t bottomLeftY = 0;
    int32_t bottomRightX = 0;
    int32_t bottomRightY = 0;
    int32_t topRightX = 0;
    int32_t untouched[2] = {};
    int32_t topRightY = 0;
};

/// Gives the window a hidden frame, in place of any it had. The rectangle is both its extent and the part
/// of the window that shows the image. 0 when memory has run out.
QV_EXPORT int16_t FRAMECREATEHANDLE(HWND window, RECT rect);
QV_EXPORT int16_t FRAMEDESTROYHANDLE(HWND window);

/// The image pixel `origin`, (x, y), shows at the top left of `clip`, and an image pixel is numerator /
/// denominator window pixels wide. The frame stays on its image pixels. A zoom that is not positive is
/// refused.
QV_EXPORT int16_t FRAMESETMAPPING(HWND window, RECT clip, int32_t origin, int16_t numerator,
                                  int16_t denominator);

/// Both do nothing in `FRMODE_OFF` or for an empty frame. Only a hidden frame may be shown.
QV_EXPORT int16_t FRAMESHOW(HWND window);
QV_EXPORT int16_t FRAMEHIDE(HWND window);
/// Whether the frame is shown.
QV_EXPORT int16_t FRAMEDRAWN(HWND window);
/// Whether the pointer is where a drag would move the frame.
QV_EXPORT int16_t FRAMEMOVE(HWND window);

/// The bounding box in image pixels. Setting it does not move the corners and handles but multiplies their
/// image coordinates by the whole number of times that the old size goes into the new; `FRAMESETTYPE`
/// puts them on the box.
QV_EXPORT int16_t FRAMESETEXTENT(HWND window, RECT extent);
QV_EXPORT int16_t FRAMEGETEXTENT(HWND window, RECT* extent);

/// The two gets answer -1 for a window without a frame.
QV_EXPORT int16_t FRAMEGETMODE(HWND window);
QV_EXPORT int16_t FRAMESETMODE(HWND window, int16_t mode);
QV_EXPORT int16_t FRAMEGETTYPE(HWND window);
/// Also makes the frame upright on its bounding box. An unknown type is refused.
QV_EXPORT int16_t FRAMESETTYPE(HWND window, int16_t type);

QV_EXPORT int16_t FRAMEGETCORNERS(HWND window, FrameCorners* corners);
QV_EXPORT int16_t FRAMESETCORNERS(HWND window, const FrameCorners* corners);

/// The angle of the top edge, clockwise in 1/10,000 radian.
QV_EXPORT int16_t FRAMEGETROTATION(HWND window, int32_t* angle);
/// Turns the frame further by that angle, about its top left corner.
QV_EXPORT int16_t FRAMESETROTATION(HWND window, int32_t angle);

/// Follows the mouse. Answers 1 for a WM_SETCURSOR whose cursor it has set, else 0.
QV_EXPORT int16_t FRAMEPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
