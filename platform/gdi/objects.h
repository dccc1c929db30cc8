// Pens and brushes, and what all drawing objects share. Creation answers no handle when memory
// has run out.
#pragma once

#include "platform/gdi/types.h"
#include "platform/kernel/scope.h"

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

/// The width is in logical units, 0 for one pixel. A pen wider than a pixel is solid, with round ends.
/// The gaps of a broken line take the background colour in `OPAQUE` mode.
QV_PLATFORM HPEN CreatePen(int style, int width, COLORREF colour);

QV_PLATFORM HBRUSH CreateSolidBrush(COLORREF colour);
/// Tiles a copy of the bitmap from the context's origin. A monochrome one paints its 0 bits in the text
/// colour and its 1 bits in the background colour.
QV_PLATFORM HBRUSH CreatePatternBrush(HBITMAP pattern);

enum StockBrush { WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH };
enum StockPen { WHITE_PEN = 6, BLACK_PEN, NULL_PEN };
/// `SYSTEM_FONT` is that of dialogs and menus, and of a new context.
enum StockFont { ANSI_FIXED_FONT = 11, ANSI_VAR_FONT, SYSTEM_FONT };
enum StockPalette { DEFAULT_PALETTE = 15 };
inline constexpr StockBrush HOLLOW_BRUSH = NULL_BRUSH;

/// Stock objects last for ever and do not count as live objects; deleting one does nothing.
QV_PLATFORM HBRUSH GetStockObject(StockBrush which);
QV_PLATFORM HPEN GetStockObject(StockPen which);
QV_PLATFORM HFONT GetStockObject(StockFont which);
QV_PLATFORM HPALETTE GetStockObject(StockPalette which);

/// Answers the object that was selected before; no handle, and no change, for a stale one.
QV_PLATFORM HPEN SelectObject(HDC dc, HPEN pen);
QV_PLATFORM HBRUSH SelectObject(HDC dc, HBRUSH brush);
QV_PLATFORM HFONT SelectObject(HDC dc, HFONT font);
/// Only a memory context takes a bitmap.
QV_PLATFORM HBITMAP SelectObject(HDC dc, HBITMAP bitmap);

/// A context in which the object is still selected goes on drawing with it.
QV_PLATFORM bool DeleteObject(HPEN pen);
QV_PLATFORM bool DeleteObject(HBRUSH brush);
QV_PLATFORM bool DeleteObject(HFONT font);
QV_PLATFORM bool DeleteObject(HBITMAP bitmap);
QV_PLATFORM bool DeleteObject(HPALETTE palette);

namespace qv {

/// A solid brush that behaves as a stock object does, for the few fixed colours of a theme.
QV_PLATFORM HBRUSH stockBrush(COLORREF colour);
/// `SYSTEM_FONT` in bold, also a stock object.
QV_PLATFORM HFONT boldSystemFont();

template <class H>
using OwnedObject = Owned<H, static_cast<bool (*)(H)>(DeleteObject)>;

using OwnedPen = OwnedObject<HPEN>;
using OwnedBrush = OwnedObject<HBRUSH>;
using OwnedFont = OwnedObject<HFONT>;
using OwnedBitmap = OwnedObject<HBITMAP>;
using OwnedPalette = OwnedObject<HPALETTE>;

/// Selects an object until the scope ends: `const Selected font(dc, font_);`
template <class H>
class [[nodiscard]] Selected {
public:
    Selected(HDC dc, H object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc_, previous_); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    H previous_;
};

/// Creates a pen and draws with it until the scope ends.
class [[nodiscard]] ScopedPen {
public:
    ScopedPen(HDC dc, COLORREF colour, int style = PS_SOLID, int width = 0)
        : pen_(CreatePen(style, width, colour)), selected_(dc, pen_.get())
    {
    }

private:
    OwnedPen pen_;
    Selected<HPEN> selected_;
};

/// Creates a solid brush and fills with it until the scope ends.
class [[nodiscard]] ScopedBrush {
public:
    ScopedBrush(HDC dc, COLORREF colour) : brush_(CreateSolidBrush(colour)), selected_(dc, brush_.get()) {}

private:
    OwnedBrush brush_;
    Selected<HBRUSH> selected_;
};

} // namespace qv
