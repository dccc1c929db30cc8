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

/// Height, weight, slant, pitch, family and face name choose the font; underline and strike-out are drawn
/// over it; the rest is only kept.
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

/// Set in `tmPitchAndFamily` for a font of variable pitch, whatever the name says.
inline constexpr uint8_t TMPF_FIXED_PITCH = 0x01;
inline constexpr uint8_t TMPF_VECTOR = 0x02;
inline constexpr uint8_t TMPF_TRUETYPE = 0x04;

struct TEXTMETRIC {
    int16_t tmHeight = 0;
    int16_t tmAscent = 0;
    int16_t tmDescent = 0;
    int16_t tmInternalLeading = 0;
    int16_t tmExternalLeading = 0;
    int16_t tmAveCharWidth = 0;
    int16_t tmMaxCharWidth = 0;
    int16_t tmWeight = FW_NORMAL;
    uint8_t tmItalic = 0;
    uint8_t tmUnderlined = 0;
    uint8_t tmStruckOut = 0;
    uint8_t tmFirstChar = ' ';
    uint8_t tmLastChar = UINT8_MAX;
    uint8_t tmDefaultChar = '?';
    uint8_t tmBreakChar = ' ';
    uint8_t tmPitchAndFamily = 0;
    uint8_t tmCharSet = ANSI_CHARSET;
    int16_t tmOverhang = 0;
    int16_t tmDigitizedAspectX = 96;
    int16_t tmDigitizedAspectY = 96;
};

/// A face that is not installed is replaced by the Liberation face of the font's family.
QV_PLATFORM HFONT CreateFontIndirect(const LOGFONT& description);

/// Of the selected font, in logical units.
QV_PLATFORM TEXTMETRIC GetTextMetrics(HDC dc);
/// With the extra space of each character.
QV_PLATFORM SIZE GetTextExtent(HDC dc, std::string_view text);

/// Space in logical units that text adds after each character; answers the previous amount.
QV_PLATFORM int SetTextCharacterExtra(HDC dc, int extra);
QV_PLATFORM int GetTextCharacterExtra(HDC dc);

inline constexpr int RASTER_FONTTYPE = 0x0001;
inline constexpr int TRUETYPE_FONTTYPE = 0x0004;

/// Called for each font until it answers 0, with the metrics in the context's logical units.
using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType, LPARAM data);

/// Without a face, one font of each installed face; with one, each style of a scalable face, and each
/// style and size of a raster face, smallest first. Answers what the procedure last answered, 0 when it
/// was not called.
QV_PLATFORM int EnumFonts(HDC dc, const char* face, FONTENUMPROC procedure, LPARAM data);

namespace qv {

/// Measures in pixels without a context. No handle, or a stale one, stands for the system font.
QV_PLATFORM TEXTMETRIC fontMetrics(HFONT font = {});
/// The widths of the pieces of a text add up to that of the whole.
QV_PLATFORM int textWidth(std::string_view text, HFONT font = {});

} // namespace qv
