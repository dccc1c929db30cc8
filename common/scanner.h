// The scanner driver interface: one module per scanner model, reached through `SCANESCAPE` and its dialog
// entries.
//
// A caller opens scan contexts (handles 100 to 115), reads and changes their settings, asks what the scanner
// can do and scans line by line. Every code answers 1 for success and a small negative `SCANERR_` code for
// failure; a caller treats every negative answer as failure. While a scan runs (from `SCAN_START` until
// `SCAN_END`, whether the start succeeded or not) every code but `SCAN_END` and `SCAN_READLINE`, and every
// dialog entry, answers `SCANERR_BUSY`.
//
// `SCAN_READLINE` writes exactly word 23 of the information block's bytes a call, in the layout of its words
// 19 to 22; 1-bit lines start with the window's first pixel in the top bit.
#pragma once

#include "platform/kernel/types.h"
#include "platform/user/messages.h"

#include <cstdint>

enum ScanEscapeCode : int16_t {
    SCAN_OPEN = 0x100,       ///< handle to clone or 0; in: saved block or null; out: word, the new handle
    SCAN_CLOSE = 0x101,      ///< closes the context
    SCAN_GETINFO = 0x102,    ///< out: the context's `ScanInfoBlock`, computed for the window to be scanned
    SCAN_INFOSIZE = 0x103,   ///< out: word, the size of the information block
    SCAN_START = 0x104,      ///< checks the settings and starts the scanner
    SCAN_END = 0x105,        ///< stops the scanner and ends the busy state
    SCAN_READLINE = 0x106,   ///< out: the next line
    SCAN_SETATTR = 0x107,    ///< in: two words, attribute number and value
    SCAN_GETCAPS = 0x108,    ///< out: `ScanCapsBlock`, the request in word 3 and a key in word 4
    SCAN_GETATTR = 0x109,    ///< in: word, attribute number; out: word, its value
    SCAN_GETATTRMAX = 0x10A, ///< in: word, attribute number; out: word, its maximum
    SCAN_DEVICENAME = 0x10B, ///< out: pointer to the device's name inside the driver
    SCAN_PROFILE = 0x10C,    ///< in: `ScanProfileRequest`
};

/// Results of the escape and the dialog entries.
inline constexpr int16_t SCAN_OK = 1;
inline constexpr int16_t SCANERR_BADCONTEXT = -3;
inline constexpr int16_t SCANERR_BADCODE = -6;
inline constexpr int16_t SCANERR_NOSLOT = -10;
inline constexpr int16_t SCANERR_NOMEMORY = -11;
inline constexpr int16_t SCANERR_BUSY = -13;
inline constexpr int16_t SCANERR_NODEVICE = -20;
inline constexpr int16_t SCANERR_TIMEOUT = -21;
inline constexpr int16_t SCANERR_IO = -22;
inline constexpr int16_t SCANERR_EXTENT = -25;
inline constexpr int16_t SCANERR_ABORTED = -26;
inline constexpr int16_t SCANERR_NOTSCANNING = -27;
inline constexpr int16_t SCANERR_SCANTYPE = -30; ///< -30 to -39 together are the parameter errors
inline constexpr int16_t SCANERR_HORIZONTAL = -31;
inline constexpr int16_t SCANERR_VERTICAL = -32;
inline constexpr int16_t SCANERR_DEPTHMISMATCH = -33;
inline constexpr int16_t SCANERR_RESOLUTION = -34;
inline constexpr int16_t SCANERR_ATTRIBUTE = -35;
inline constexpr int16_t SCANERR_BITS = -38;
inline constexpr int16_t SCANERR_RANGE = -39;

enum ScanAttribute : int16_t {
    SCANATTR_TOP = 0,
    SCANATTR_BOTTOM = 1,
    SCANATTR_LEFT = 2,
    SCANATTR_RIGHT = 3,
    SCANATTR_DPIENTRY = 4, ///< capability entry number; `SCAN_VARIABLEDPI` for attribute 31
    SCANATTR_SCANTYPE = 5, ///< 1 mono, 2 colour in one pass, 4 colour in three passes
    SCANATTR_UNITS = 6,    ///< of attributes 0 to 3: 0 pixels, 1 eighths of an inch, 75 to 300 dpi
    SCANATTR_NEGATIVE = 7,
    SCANATTR_BWLEVEL = 8,
    SCANATTR_HALFTONE = 9,
    SCANATTR_PORT = 10,
    SCANATTR_REDLEVEL = 13,
    SCANATTR_GREENLEVEL = 14,
    SCANATTR_BLUELEVEL = 15,
    SCANATTR_GAMMA = 16,
    SCANATTR_DMACHANNEL = 25,
    SCANATTR_DROPOUT = 26,
    SCANATTR_LINEBUFFER = 27,
    SCANATTR_GPIBADDR = 30,
    SCANATTR_VARDPI = 31,
    SCANATTR_CONTRAST = 32,
    SCANATTR_BRIGHTNESS = 33,
    SCANATTR_EFFECT2 = 34,
    SCANATTR_DEPTH = 35, ///< one mask bit: bit k means k + 1 bits per channel
};

inline constexpr int kScanAttributes = 64;
/// Attributes beyond the checked ones can be loaded from a profile but never set or read.
inline constexpr int kScanCheckedAttributes = 40;
inline constexpr int16_t SCAN_VARIABLEDPI = 256;
inline constexpr int16_t SCAN_UNSET = -1;
inline constexpr int16_t SCAN_FIRSTHANDLE = 100;
inline constexpr int kScanContexts = 16;
inline constexpr int16_t SCAN_VALID1 = 0x4857;
inline constexpr int16_t SCAN_VALID2 = 910;
inline constexpr int16_t SCAN_INTERFACE = 0x0100;

/// Word 19: how the channels of a colour scan travel.
enum ScanLineLayout : int16_t { SCANLAYOUT_ONE = 1, SCANLAYOUT_PLANES = 2, SCANLAYOUT_PASSES = 3 };

/// Word 20.
enum ScanPixelKind : int16_t {
    SCANKIND_GRAY = 1,
    SCANKIND_BILEVEL = 2,
    SCANKIND_RGB = 3,
    SCANKIND_RGB1 = 4,
    SCANKIND_RGB3PASS = 5,
    SCANKIND_RGB1_3PASS = 6,
};

/// A context's stored state and the information block of `SCAN_GETINFO`: 196 bytes, 98 words.
struct ScanInfoBlock {
    int16_t bedWidthInch, bedHeightInch; ///< in 1/100 inch
    int16_t topInch, leftInch, widthInch, heightInch;
    int16_t bedWidthMm, bedHeightMm; ///< in 1/10 mm
    int16_t topMm, leftMm, widthMm, heightMm;
    int16_t bedWidth, bedHeight;                  ///< pixels and lines
    int16_t firstLine, firstPixel, width, height; ///< the window
    int16_t dpi;
    int16_t layout;       ///< `ScanLineLayout`
    int16_t kind;         ///< `ScanPixelKind`
    int16_t bitsPerPixel; ///< 1, 8, 3 or 24
    int16_t bitsPerSample;
    int16_t bytesPerLine;
    int16_t lines;
    int16_t passes;
    uint8_t planeCodes[4]; ///< the passes' plane codes in scanning order; the fourth is not used
    int16_t valid1;        ///< `SCAN_VALID1`
    int16_t interfaceId;   ///< `SCAN_INTERFACE`
    int16_t deviceCode;
    int16_t attributes[kScanAttributes];
    int16_t valid2;                ///< `SCAN_VALID2`
    int16_t pageWidth, pageHeight; ///< custom page in 1/100 inch, -1 the whole bed
};
static_assert(sizeof(ScanInfoBlock) == 196);

/// The first 56 bytes: what `SCAN_GETINFO` computes, or the engine's private area while a context is not
/// current.
inline constexpr size_t kScanInfoComputed = 56;

/// A capability entry: one resolution.
struct ScanCapsEntry {
    int16_t number;
    int16_t scanTypes; ///< mask of `SCANATTR_SCANTYPE` values
    int16_t width, height;
    int16_t horizontalDpi, verticalDpi;
    int16_t depths; ///< mask as `SCANATTR_DEPTH`
};

struct ScanCapsHeader {
    int16_t deviceCode;
    int16_t pageKind; ///< 3: a custom page, words 96 and 97 of the context
    int16_t defaultEntry;
    int16_t entries; ///< before the call: the request (0 header, -1 table, else a lookup)
};

/// The buffer of `SCAN_GETCAPS`: the header, then a lookup's entry or the table. The key of a lookup
/// (-1 the default entry, else an entry number) goes in the entry's first word.
struct ScanCapsBlock {
    ScanCapsHeader header;
    /// Room for the longest full copy of a table: 158 words.
    ScanCapsEntry entries[23];
};

inline constexpr int16_t SCAN_PAGEKIND_CUSTOM = 3;

struct ScanProfileRequest {
    int16_t direction; ///< 0 save, anything else load
    const char* path;
    const char* section;
};

QV_EXPORT int16_t SCANESCAPE(int16_t context, int16_t code, void* in, void* out);

/// The dialog entries: run the driver's modal dialog MARGINS (the scan window) or SETUP (resolution, levels,
/// scan type, depth and effects) on the context. 1 once the dialog has ended, by OK or Cancel; -13 while a
/// scan runs; -3 when the handle is no open context. The flag and the reserved value are not looked at.
QV_EXPORT int16_t INITMARGINSDLG(HWND parent, int16_t context, int16_t flag, int32_t reserved);
QV_EXPORT int16_t INITSETUPDLG(HWND parent, int16_t context, int16_t flag, int32_t reserved);
