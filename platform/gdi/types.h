// The handles and colours of drawing. Every drawing function refuses a stale handle, answering false, 0
// or no handle.
#pragma once

#include "platform/kernel/types.h"

using HDC = Handle<struct ContextTag>;
using HPEN = Handle<struct PenTag>;
using HBRUSH = Handle<struct BrushTag>;
using HFONT = Handle<struct FontTag>;
using HBITMAP = Handle<struct BitmapTag>;
using HPALETTE = Handle<struct PaletteTag>;
using HCURSOR = Handle<struct CursorTag>;

/// Red in the low byte, then green and blue.
using COLORREF = uint32_t;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr COLORREF RGB(int red, int green, int blue)
{
    return COLORREF{uint8_t(red)} | COLORREF{uint8_t(green)} << 8 | COLORREF{uint8_t(blue)} << 16;
}

/// An entry of the context's palette.
constexpr COLORREF PALETTEINDEX(int index)
{
    return 0x01000000U | uint16_t(index);
}

/// On a palette screen, the nearest entry of the context's palette; elsewhere the colour itself.
constexpr COLORREF PALETTERGB(int red, int green, int blue)
{
    return 0x02000000U | RGB(red, green, blue);
}

constexpr uint8_t GetRValue(COLORREF colour)
{
    return static_cast<uint8_t>(colour);
}

constexpr uint8_t GetGValue(COLORREF colour)
{
    return static_cast<uint8_t>(colour >> 8);
}

constexpr uint8_t GetBValue(COLORREF colour)
{
    return static_cast<uint8_t>(colour >> 16);
}

namespace qv {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kGray = RGB(128, 128, 128);
inline constexpr COLORREF kLightGray = RGB(192, 192, 192);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace qv
