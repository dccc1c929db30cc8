// QVWDISP: draws lines and images on a screen of any depth, with error diffusion where it has few colours.
//
// Window rectangles exclude their right and bottom. A zoom factor of 1 or more enlarges by that much, a
// negative one takes every -factor'th pixel and line, and 0 draws nothing. On a palette screen, drawing
// leaves one of the library's palettes selected. Loading is refused on a monochrome screen.
#pragma once

#include "common/tovimmgr.h"
#include "platform/gdi/types.h"
#include "platform/kernel/scope.h"
#include "platform/user/messages.h"

using LineDisplayId = Handle<struct LineDisplayTag>;

QV_EXPORT int16_t GETDISPLAYBPP();

/// New palettes, which the caller deletes: the 64 grays 0, 4, 8 ... and `qv::kPalette332`.
QV_EXPORT HPALETTE CREATEGRAYPALETTE();
QV_EXPORT HPALETTE CREATE332PALETTE();
/// The library's own two, which nobody else deletes; no handle unless the screen is 8 bits deep.
QV_EXPORT HPALETTE INQGRAYPALETTE();
QV_EXPORT HPALETTE INQ332PALETTE();

/// Realises the palette that such an image needs; `image` may be negative. Answers 1 when the window
/// should be painted again: colours have changed, or the foreground went between gray and colour.
QV_EXPORT int16_t DISPLAYSETWINDOWPALETTE(HWND window, int16_t type, int16_t background, ImageId image);

// Images, shown through their display tables. Only what the context's clipping lets through is worked on.

/// Stretches the instance over the rectangle.
QV_EXPORT void DISPLAYINST(HDC dc, RECT target, InstanceId instance);

/// Draws the zoomed instance from the top left of `limits` on, with the overlays of common/overlays.h.
/// The offsets are the columns and rows of the zoomed image that lie before that corner; `offsetY` counts
/// only for a factor above 1. Answers the width of `limits` less the zoomed width, at least `-offsetX`;
/// 0 for a stale instance or a factor of 0.
QV_EXPORT int16_t DISPLAYINSTFACTOR(HDC dc, RECT limits, InstanceId instance, int16_t factor, int16_t offsetX,
                                    int16_t offsetY);

// Line displays, for pixels that are in no image. Rows count from the rectangle's top. The table may be
// null, and so may the palette; both are copied. Floats are shown over the range of the float image that
// was drawn last. Opening answers no handle when memory has run out, and drawing with none does nothing.

/// For `DISPLAYLINE`.
QV_EXPORT LineDisplayId DISPLAYLINEOPEN(HDC dc, int16_t type, int16_t sourceWidth, RECT target,
                                        const DisplayLut* lut, const Palette768* palette);
/// For the two that zoom; lines are cut at the rectangle's right edge.
QV_EXPORT LineDisplayId DISPLAYLINEFACTOROPEN(HDC dc, int16_t type, int16_t sourceWidth, RECT target,
                                              const DisplayLut* lut, const Palette768* palette,
                                              int16_t factor);
/// Starts afresh with another width and rectangle; answers the handle.
QV_EXPORT LineDisplayId DISPLAYLINEOPENUPDATE(LineDisplayId display, int16_t sourceWidth, RECT target);

/// Draws one row, stretched to the rectangle's width.
QV_EXPORT void DISPLAYLINE(LineDisplayId display, const void* line, int16_t row);
/// Draws one row, zoomed along its length.
QV_EXPORT void DISPLAYLINEFACTOR(LineDisplayId display, const void* line, int16_t row);
/// Draws `count` lines, `stride` bytes apart, zoomed both ways and in bands of about `bandHeight` rows.
/// The library has a buffer of its own for the bands, so `bandBuffer` may be of any size, or null.
QV_EXPORT void DISPLAYBUFFEREDLINEFACTOR(LineDisplayId display, const void* lines, int16_t row,
                                         int16_t stride, int16_t count, int16_t bandHeight, void* bandBuffer);
QV_EXPORT void DISPLAYLINECLOSE(LineDisplayId display);

namespace qv {

using OwnedLineDisplay = Owned<LineDisplayId, DISPLAYLINECLOSE>;

} // namespace qv
