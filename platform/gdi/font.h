// Fonts. A face is loaded when its first text is measured or drawn.
#pragma once

#include "platform/gdi/types.h"

#include <string_view>

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr uint8_t ANSI_CHARSET = 0;
inline constexpr uint8_t FIXED_PITCH = 0x01;
inline constexpr uint8_t VARIABLE_PITCH = 0x02;
inline constexpr uint8_t FF_ROMAN = 0x10;
inline constexpr uint8_t FF_SWISS = 0x20;
inline constexpr uint8_t FF_MODERN = 0x30;
inline constexpr size_t LF_FACESIZE = 32;

/// Height, weight, slant, underline, pitch, family and face name choose the font; the rest is only kept.
struct LOGFONT {
    /// In logical units: of a line when positive, of the em when negative; 0 for the system font's.
    int16_t lfHeight = 0;
    int16_t lfWidth = 0;
    int16_t lfEscapement = 0;
    int16_t lfOrientation = 0;
    int16_t lfWeight = FW_NORMAL;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = ANSI_CHARSET;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
    int16_t tmHeight = 0;
    int16_t tmAscent = 0;
    int16_t tmDescent = 0;
    int16_t tmInternalLeading = 0;
    int16_t tmExternalLeading = 0;
    int16_t tmAveCharWidth = 0;
    int16_t tmMaxCharWidth = 0;
};

/// A face that is not installed is replaced by the Liberation face of the font's family.
QV_PLATFORM HFONT CreateFontIndirect(const LOGFONT& description);

/// Of the selected font, in logical units.
QV_PLATFORM TEXTMETRIC GetTextMetrics(HDC dc);
QV_PLATFORM SIZE GetTextExtent(HDC dc, std::string_view text);

namespace qv {

/// Measures in pixels without a context. No handle, or a stale one, stands for the system font.
QV_PLATFORM TEXTMETRIC fontMetrics(HFONT font = {});
/// The widths of the pieces of a text add up to that of the whole.
QV_PLATFORM int textWidth(std::string_view text, HFONT font = {});

} // namespace qv
