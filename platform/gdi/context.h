// Drawing contexts: their modes, coordinates and clipping. Coordinates are logical unless stated otherwise.
//
// A new context has a black pen, a white brush, the system font, black text on an opaque white
// background, `R2_COPYPEN` and `MM_TEXT`. Setters answer the previous value.
#pragma once

#include "platform/gdi/types.h"
#include "platform/kernel/scope.h"

#include <span>

/// A memory context, holding a monochrome bitmap of one pixel until another is selected.
QV_PLATFORM HDC CreateCompatibleDC(HDC like);
QV_PLATFORM bool DeleteDC(HDC dc);

/// Saves the modes, selections and clipping; answers the level to restore, 0 on failure.
QV_PLATFORM int SaveDC(HDC dc);
/// Goes back to a level that `SaveDC` answered, or with -1 to the latest.
QV_PLATFORM bool RestoreDC(HDC dc, int level);

inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4; ///< in millimetres
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int DT_RASPRINTER = 2;

/// Describes the screen, which has one plane and 96 pixels to the inch, a printer's page or the device of
/// an information context. Millimetres are rounded down, so that they give at least 96 pixels to the inch.
QV_PLATFORM int GetDeviceCaps(HDC dc, int index);

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

QV_PLATFORM COLORREF SetTextColor(HDC dc, COLORREF colour);
QV_PLATFORM COLORREF GetTextColor(HDC dc);
QV_PLATFORM COLORREF SetBkColor(HDC dc, COLORREF colour);
QV_PLATFORM int SetBkMode(HDC dc, int mode);

/// How pens and the brushes of shapes combine with what is there. Less one, a mode is a truth table
/// indexed by pen * 2 + destination, and all sixteen work.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

QV_PLATFORM int SetROP2(HDC dc, int mode);

inline constexpr int MM_TEXT = 1;  ///< pixels, y growing downward
inline constexpr int MM_TWIPS = 6; ///< 1,440 to the inch, y growing upward

QV_PLATFORM int SetMapMode(HDC dc, int mode);
/// The pixel at which the logical origin lies.
QV_PLATFORM POINT SetViewportOrg(HDC dc, int x, int y);
/// Convert between logical units and the context's pixels, in place.
QV_PLATFORM bool LPtoDP(HDC dc, std::span<POINT> points);
QV_PLATFORM bool DPtoLP(HDC dc, std::span<POINT> points);
/// Both corners are converted as they stand, so in `MM_TWIPS` top is greater than bottom.
QV_PLATFORM bool LPtoDP(HDC dc, RECT& rect);
QV_PLATFORM bool DPtoLP(HDC dc, RECT& rect);

QV_PLATFORM bool IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
QV_PLATFORM bool ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
/// The bounds of what can be drawn on; all zero when nothing can.
QV_PLATFORM RECT GetClipBox(HDC dc);
QV_PLATFORM bool RectVisible(HDC dc, const RECT& rect);

namespace qv {

using OwnedContext = Owned<HDC, DeleteDC>;

/// Restores the context's state when the scope ends.
class [[nodiscard]] SavedContext {
public:
    explicit SavedContext(HDC dc) : dc_(dc), level_(SaveDC(dc)) {}
    ~SavedContext() { RestoreDC(dc_, level_); }
    SavedContext(const SavedContext&) = delete;
    SavedContext& operator=(const SavedContext&) = delete;

private:
    HDC dc_;
    int level_;
};

} // namespace qv
