// PCDLIB, the Photo CD access library. Every function answers 0 or a `PCDERR_` code.
#pragma once

#include "platform/kernel/types.h"

using HPHOTOCD = Handle<struct PhotoCdTag>;
using HPCDOVERVIEW = Handle<struct PhotoCdOverviewTag>;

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

// A disc is a drive, such as "D:", or a directory, that holds photo_cd/overview.pcd and the images in
// photo_cd/images. The overview has a thumbnail of each image in two sizes, as it was scanned, and the
// turns that make it stand upright. docs/stand-ins.md describes the file.

enum PcdOverviewSize : int16_t {
    PCDOVERVIEW_SMALL = 0, ///< 96 x 64 pixels; the default
    PCDOVERVIEW_LARGE = 1, ///< 192 x 128 pixels
};

enum PcdOverviewTurn : int16_t {
    PCDTURN_ASSCANNED = 1, ///< the default
    PCDTURN_UPRIGHT =
        5, ///< turned as the image's entry says, so that one on its side has its sides exchanged
};

/// The first image is current once it is open.
QV_EXPORT PcdError PHOTOCDOPENOVERVIEW(const char* path, HPCDOVERVIEW* overview);
QV_EXPORT PcdError PHOTOCDCLOSEOVERVIEW(HPCDOVERVIEW overview);
/// The identification of the disc, cut to fit a buffer of `size` bytes.
QV_EXPORT PcdError PHOTOCDGETDISCID(const char* disc, char* id, int16_t size);
QV_EXPORT PcdError PHOTOCDOVERVIEWCOUNT(HPCDOVERVIEW overview, int16_t* count);
QV_EXPORT PcdError PHOTOCDOVERVIEWSETRES(HPCDOVERVIEW overview, int16_t size);
/// Numbered from 1.
QV_EXPORT PcdError PHOTOCDOVERVIEWSELECT(HPCDOVERVIEW overview, int16_t number);
/// Non-zero when the current image was scanned on its side.
QV_EXPORT PcdError PHOTOCDOVERVIEWGETORIENT(HPCDOVERVIEW overview, int16_t* turned);
QV_EXPORT PcdError PHOTOCDOVERVIEWSETORIENT(HPCDOVERVIEW overview, int16_t turn);
/// The current thumbnail, its top row first, in blue, green and red bytes; each row starts `bytesPerRow`
/// after the one before, which must hold at least the row.
QV_EXPORT PcdError PHOTOCDOVERVIEWREAD(HPCDOVERVIEW overview, void* rows, int32_t bytesPerRow);
/// The file name of the current image in photo_cd/images, cut to fit a buffer of `size` bytes.
QV_EXPORT PcdError PHOTOCDOVERVIEWNAME(HPCDOVERVIEW overview, char* name, int16_t size);
