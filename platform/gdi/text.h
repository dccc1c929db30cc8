// Drawing text. It is UTF-8, in which a stray byte counts as Latin-1. Text is smoothed, so a transparent
// one is not drawn twice in the same place.
#pragma once

#include "platform/gdi/types.h"

#include <string_view>

inline constexpr int TA_LEFT = 0;
inline constexpr int TA_RIGHT = 2;
inline constexpr int TA_CENTER = 6;
inline constexpr int TA_TOP = 0;
inline constexpr int TA_BOTTOM = 8;
inline constexpr int TA_BASELINE = 24;

/// Which point of the text `TextOut` and `ExtTextOut` place; answers the previous choice.
QV_PLATFORM int SetTextAlign(HDC dc, int alignment);

QV_PLATFORM bool TextOut(HDC dc, int x, int y, std::string_view text);

inline constexpr int ETO_OPAQUE = 2;  ///< first fill the rectangle with the background colour
inline constexpr int ETO_CLIPPED = 4; ///< clip the text to the rectangle

QV_PLATFORM bool ExtTextOut(HDC dc, int x, int y, int options, const RECT& rect, std::string_view text);

inline constexpr int DT_LEFT = 0x0000;
inline constexpr int DT_TOP = 0x0000;
inline constexpr int DT_CENTER = 0x0001;
inline constexpr int DT_RIGHT = 0x0002;
inline constexpr int DT_VCENTER = 0x0004;
inline constexpr int DT_BOTTOM = 0x0008;
inline constexpr int DT_WORDBREAK = 0x0010;
inline constexpr int DT_SINGLELINE = 0x0020;
inline constexpr int DT_NOCLIP = 0x0100;
inline constexpr int DT_NOPREFIX = 0x0800;     ///< otherwise "&x" underlines x and "&&" is one ampersand
inline constexpr int DT_END_ELLIPSIS = 0x8000; ///< a line that is too long ends in three dots

/// Lays the text out in the rectangle, whose edges may be in either order; answers its height.
QV_PLATFORM int DrawText(HDC dc, std::string_view text, const RECT& rect, int format);

namespace qv {

/// The pixels that `DrawText` needs; `width` matters with `DT_WORDBREAK` only.
QV_PLATFORM SIZE measureText(std::string_view text, int format = 0, HFONT font = {}, int width = INT16_MAX);

/// The character that a label underlines, in upper case; 0 when there is none.
QV_PLATFORM char mnemonicOf(std::string_view label);

/// Takes the first character off a text that is not empty.
QV_PLATFORM char32_t takeCharacter(std::string_view& text);

} // namespace qv
