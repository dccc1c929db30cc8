// PCDLIB, the Photo CD access library. Every function answers 0 or a `PCDERR_` code.
#pragma once

#include "platform/kernel/types.h"

using HPHOTOCD = Handle<struct PhotoCdTag>;

enum PcdError : int16_t { PCD_OK = 0, PCDERR_OPEN, PCDERR_READ, PCDERR_BADARG, PCDERR_NOMEMORY };

enum PcdFormat : int16_t {
    PCDFORMAT_RGB = 2,     ///< blue, green, red; the default
    PCDFORMAT_PALETTE = 3, ///< an index into `kPalette332`
};

/// Step 1 is 192 x 128 pixels and each further one doubles both sides, up to 5.
inline constexpr int16_t PCDRES_BASE = 3;

/// Room for what the library tells of an image.
struct PcdInfo {
    uint8_t bytes[356];
};

QV_EXPORT PcdError PHOTOCDOPENIMAGE(const char* path, HPHOTOCD* image);
QV_EXPORT PcdError PHOTOCDCLOSEIMAGE(HPHOTOCD image);
/// The start of the file's own record of the scan.
QV_EXPORT PcdError PHOTOCDGETINFO(HPHOTOCD image, PcdInfo* info);
QV_EXPORT PcdError PHOTOCDSETFORMAT(HPHOTOCD image, int16_t format);
QV_EXPORT PcdError PHOTOCDSETRES(HPHOTOCD image, int16_t step);

/// An orientation is 0 to 3 quarter turns counter-clockwise. An image opens with the one that its file names.
QV_EXPORT PcdError PHOTOCDGETORIENT(HPHOTOCD image, int16_t* orientation);
QV_EXPORT PcdError PHOTOCDSETORIENT(HPHOTOCD image, int16_t orientation);

/// The image at its resolution and orientation: `right` is the width and `bottom` the height.
QV_EXPORT PcdError PHOTOCDGETRECT(HPHOTOCD image, RECT* rect);
/// Delivers a part of that rectangle, its last row first.
QV_EXPORT PcdError PHOTOCDREADBAND(HPHOTOCD image, const RECT* band, void* rows, int32_t bytesPerRow);
