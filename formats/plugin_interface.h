// What crosses between the format library, its callers and the format plug-ins.
#pragma once

#include "platform/kernel/types.h"

/// 0 for success, or one of the codes below.
using IffError = int16_t;

inline constexpr IffError IFF_OK = 0;
inline constexpr IffError IFFERR_NOSLOT = 1; ///< four files are open already
/// No such file or plug-in, an image that the format cannot write, or a request in the wrong direction.
inline constexpr IffError IFFERR_BADHANDLE = 2;
inline constexpr IffError IFFERR_UNSUPPORTED = 3; ///< no such operation, or too large for `IFFMODE_READ`
inline constexpr IffError IFFERR_BADARG =
    4; ///< a value out of range, such as a side beyond 32,767, or an item that is not there
inline constexpr IffError IFFERR_NOMEMORY = 5;
inline constexpr IffError IFFERR_BADTYPE = 6;   ///< the plug-in does not read this kind of image
inline constexpr IffError IFFERR_NOTFORMAT = 7; ///< not the format's header, or a side below 1
inline constexpr IffError IFFERR_OPEN = 8;
inline constexpr IffError IFFERR_CLOSE = 9;
inline constexpr IffError IFFERR_READ = 10;  ///< also truncated or corrupt data, or a line past the last
inline constexpr IffError IFFERR_WRITE = 11; ///< also a line past the last
inline constexpr IffError IFFERR_SEEK = 12;

enum ColorClass : int16_t {
    IFFCL_BILEVEL = 0,
    IFFCL_GRAY = 1,
    IFFCL_PALETTE = 2,
    IFFCL_RGB = 3,
    IFFCL_RGBPLANAR = 4,
    IFFCL_RGBA = 5,
    IFFCL_RGBAPLANAR = 6,
};

enum Compression : int16_t {
    IFFCOMP_NONE = 0,
    IFFCOMP_DEFAULT = 1,
    IFFCOMP_RLE = 2,
    IFFCOMP_CCITT1D = 3,
    IFFCOMP_CCITTG4 = 5,
    IFFCOMP_LZW = 6,
    IFFCOMP_LZWHPRED = 7, ///< LZW with horizontal prediction
    IFFCOMP_JPEG = 8,
};

enum LineOrder : int16_t {
    IFFORDER_TOPDOWN = 0,
    IFFORDER_BOTTOMUP = 1,
    IFFORDER_INTERLACED = 2, ///< GIF's four passes; the caller places the lines
};

/// How samples of fewer than 8 bits lie in the caller's line. Wider ones pass unchanged.
enum SampleLayout : int16_t {
    IFFLAYOUT_PACKED = 0,  ///< most significant bit first, the line padded to whole bytes
    IFFLAYOUT_RAW = 1,     ///< a byte each
    IFFLAYOUT_SHIFTED = 2, ///< a byte each, in its high bits
    IFFLAYOUT_SCALED = 3,  ///< a byte each, scaled to 0 to 255; the default
};

/// The caller keeps this in place from the open to the close. Opening for reading fills it in, and so
/// does selecting a page; for writing the caller fills it in and the plug-in sets the line order.
struct ImageFileDesc {
    const char* plugIn = nullptr; ///< such as "FMTBMP.DLL", with or without a directory
    int16_t width = 0;
    int16_t height = 0;
    ColorClass colorClass = IFFCL_BILEVEL;
    int16_t bits = 0; ///< of a sample: 8 for 24-bit RGB; 32-bit samples of a TIFF file are floats
    Compression compression = IFFCOMP_NONE;
    LineOrder lineOrder = IFFORDER_TOPDOWN;
    int16_t slot = -1; ///< the library's own
};

inline constexpr uint16_t IFFMODE_READ = 0; ///< refuses images of more than 8192 pixels a side
inline constexpr uint16_t IFFMODE_WRITE = 1;
inline constexpr uint16_t IFFMODE_APPEND = 2;         ///< adds a page to a TIFF file; else as writing
inline constexpr uint16_t IFFMODE_READLARGE = 3;      ///< reads images of any size
inline constexpr uint16_t IFFMODE_ACCESSBLOCK = 0x80; ///< a `FileAccessBlock` stands for the file name
inline constexpr uint16_t IFFMODE_PRIVATE = 0x8000;   ///< for a plug-in's own use; ours ignore it

// Control codes. A read handle stores the item at `data`; a write handle takes it from there, before
// the first line.

inline constexpr uint16_t IFFC_LASTERROR = 0; ///< out `IffError`
/// Out `uint16_t`: the distance between lines. A line too long for that answers `IFFERR_UNSUPPORTED`,
/// but is transferred like any other.
inline constexpr uint16_t IFFC_LINEBYTES = 1;
/// At most a `Palette768`. Gray GIF, PCX and raw files have one byte an entry.
inline constexpr uint16_t IFFC_PALETTE = 2;
inline constexpr uint16_t IFFC_SAMPLELAYOUT = 3; ///< `value` is a `SampleLayout`
inline constexpr uint16_t IFFC_TITLE = 4;        ///< a text, as are the creator, artist, TIFF text and date
inline constexpr uint16_t IFFC_CREATOR = 5;
inline constexpr uint16_t IFFC_ARTIST = 6;
inline constexpr uint16_t IFFC_RESOLUTION = 7; ///< an `int32_t` of dots per inch for each axis in `value`
inline constexpr uint16_t IFFC_TIFFTEXT = 8;
inline constexpr uint16_t IFFC_DATE = 9;
inline constexpr uint16_t IFFC_PAGECOUNT = 10; ///< out `int16_t`
/// `number` is the page, from 0. A TIFF write handle starts its next page, as the descriptor now stands.
inline constexpr uint16_t IFFC_SELECTPAGE = 11;
inline constexpr uint16_t IFFC_BMPVARIANT = 0x4401;        ///< a `BmpVariant`: out, or in `value`
inline constexpr uint16_t IFFC_PCDGETORIENTATION = 0x5801; ///< out `int16_t`
inline constexpr uint16_t IFFC_PCDSETORIENTATION = 0x5802; ///< in `value`
inline constexpr uint16_t IFFC_PCDCOLORCLASS = 0x5803;     ///< `value` is `IFFCL_PALETTE` or `IFFCL_RGB`
/// Added to a code: stores the number of bytes that the item needs, as a `uint16_t`, instead of the item.
inline constexpr uint16_t IFFC_SIZEQUERY = 0x8000;

inline constexpr int16_t IFFAXIS_X = 1;
inline constexpr int16_t IFFAXIS_Y = 2;

enum BmpVariant : int16_t { BMPV_WINDOWS3 = 16, BMPV_OS2V1 = 32, BMPV_OS2V2 = 64, BMPV_OS2ARRAY = 65 };

inline constexpr uint16_t IFFOPEN_READWRITE = 0x0002;
inline constexpr uint16_t IFFOPEN_CREATE = 0x0100;
inline constexpr uint16_t IFFOPEN_TRUNCATE = 0x0200;
inline constexpr uint16_t IFFOPEN_UNTRANSLATED = 0x8000;

/// A file in a global block.
struct MemFileDesc {
    int32_t position = 0;
    int32_t allocated = 0; ///< 0 for a block that the caller gave
    int32_t dataSize = 0;  ///< set by a caller that gives a block
    /// While the file is open, the locked block. Before and afterwards its handle, which the caller owns.
    intptr_t data = 0;
};

/// The procedures through which a plug-in reaches its file. Negative results are failures.
struct FileAccessBlock {
    int16_t (*open)(const void* nameOrBlock, uint16_t flags, uint16_t permission) = nullptr;
    int16_t (*close)(int16_t file) = nullptr;
    int16_t (*read)(int16_t file, void* buffer, uint16_t count) = nullptr;
    int16_t (*write)(int16_t file, const void* data, uint16_t count) = nullptr;
    /// From the start (0), the position (1) or the end (2); answers the new position.
    int32_t (*seek)(int16_t file, int32_t offset, int16_t origin) = nullptr;
    MemFileDesc* memoryFile = nullptr;
};

// A plug-in's exports. Programs call them through the format library.

/// A handle 0 to 3, or the negated error.
QV_EXPORT int16_t IFFOPEN(const void* nameOrBlock, uint16_t mode, ImageFileDesc* desc);
/// Finishes a written file, and frees the handle whatever the result.
QV_EXPORT IffError IFFCLOSE(int16_t handle);
QV_EXPORT IffError IFFGETLINE(int16_t handle, int16_t count, void* buffer, uint16_t bufferSize);
QV_EXPORT IffError IFFPUTLINE(int16_t handle, int16_t count, const void* buffer, uint16_t bufferSize);
QV_EXPORT IffError IFFSEEK(int16_t handle, int16_t line);
QV_EXPORT IffError IFFCONTROL(int16_t handle, uint16_t code, int16_t value, int32_t number, void* data);
