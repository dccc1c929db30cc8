// VEXARZ: areas of interest. area.h wraps it for use inside the modules.
//
// An area belongs to whoever created it; attaching it to an image copies only the handle. A handle
// that is no longer alive is treated as null. Rectangles and runs are inclusive.
#pragma once

#include "common/tovimmgr.h"

struct ArzArea;
using ArzHandle = ArzArea*;
using ArzPoint = POINT;

struct ArzRun {
    int16_t first;
    int16_t last;

    constexpr bool operator==(const ArzRun&) const = default;
};

/// The radius must be above 1.
struct ArzCircleParams {
    ArzPoint centre;
    double radius;
};

/// The axes are full lengths of at least 4; a positive angle, in radians, turns clockwise on the screen.
struct ArzEllipseParams {
    ArzPoint centre;
    double axis1;
    double axis2;
    double angle;
};

/// The shapes, and what describes each to `ARZCREATE`. Outlines are cut at the image's top and left.
enum ArzType : uint16_t {
    ARZ_RECT = 1,     ///< `RECT`
    ARZ_CIRCLE = 2,   ///< `ArzCircleParams`
    ARZ_ELLIPSE = 3,  ///< `ArzEllipseParams`
    ARZ_POLYGON = 5,  ///< 3 to `kMaxAreaVertices` of `ArzPoint`, filled by the even-odd rule
    ARZ_POW2RECT = 6, ///< `RECT`, whose sides are cut to powers of two
    ARZ_REGION = 7,   ///< `qv::regionOf` an area that is no rectangle, whose pixels are copied
    ARZ_SQUARE = 8,   ///< `RECT`, cut to a square
};

/// What `ARZCONTROL` does, and what `data` points to.
enum ArzControl : uint16_t {
    ARZC_GETRECT = 0,        ///< out `RECT`: the bounds
    ARZC_GETSHAPE = 1,       ///< out: the parameters of a circle or ellipse
    ARZC_GETVERTEXCOUNT = 2, ///< out `uint16_t`; to be asked before the vertices
    ARZC_GETVERTICES = 3,    ///< out `ArzPoint`s: the outline, or the corners of the bounds
    ARZC_GETTYPE = 4,        ///< out `ArzType`
    ARZC_SETRECT = 5,        ///< in `RECT`: replaces a rectangle, clips any other shape
    ARZC_SETSHAPE = 6,       ///< in: the parameters of a circle or ellipse
    ARZC_SETVERTICES = 7,    ///< in: `count` `ArzPoint`s of a polygon
    ARZC_GETAREA = 8,        ///< out `uint32_t`: the number of pixels
};

inline constexpr size_t kMaxAreaVertices = 4096;
/// A shape with more runs than this on a line is refused.
inline constexpr size_t kMaxLineRuns = 512;

/// Null when the shape is not usable or memory has run out. Only a polygon reads `count`.
QV_EXPORT ArzHandle ARZCREATE(const void* params, uint16_t count, uint16_t type);
QV_EXPORT Status ARZDESTROY(ArzHandle area);
/// `IMGERR_BADSHAPE` for a code that does not fit the shape; `IMGERR_NOMEMORY` for any new shape that
/// cannot be built, which leaves the pixels as they were.
QV_EXPORT Status ARZCONTROL(ArzHandle area, uint16_t code, uint16_t count, intptr_t reserved, void* data);
QV_EXPORT void ARZMOVE(ArzHandle area, int16_t dx, int16_t dy);
/// Cuts the pixels, but not the outline: `IMGERR_CLIPPED` if the bounds reached outside, and
/// `IMGERR_BADARG`, changing nothing, if no pixel would be left.
QV_EXPORT Status ARZCLIP(ArzHandle area, const RECT* rect);

QV_EXPORT ArzHandle ARZGETHANDLE(ImageId image);
QV_EXPORT ArzHandle ARZGETHANDLEINST(InstanceId instance);
QV_EXPORT Status ARZSETHANDLE(ImageId image, ArzHandle area);
QV_EXPORT Status ARZSETHANDLEINST(InstanceId instance, ArzHandle area);

/// Opens `rect` or, for null, the bounds of the image's area (all of an image without one). The instance
/// carries a copy of the area in its own coordinates. Fails when none of the area lies inside.
QV_EXPORT InstanceId ARZIMOPEN(ImageId image, int16_t mode, const RECT* rect);
/// Destroys the area that the instance carries, whoever attached it.
QV_EXPORT Status ARZIMCLOSE(InstanceId instance);

/// Writes up to `kMaxLineRuns` runs from left to right and answers their number. It is meant for an
/// instance's area: one whose top lies above line 0 has no runs until it is clipped.
QV_EXPORT uint16_t ARZGETLINE(ArzHandle area, ArzRun* runs, int16_t y);
/// `IMPUTLINE` for the pixels inside the area. Bytes of 127 and above make white bilevel pixels.
QV_EXPORT Status ARZPUTLINE(InstanceId instance, ArzHandle area, int16_t y, const void* buffer, int16_t mode);

namespace qv {

/// Where an area's record holds its pixels: right behind its type.
inline const void* regionOf(ArzHandle area)
{
    return reinterpret_cast<const std::byte*>(area) + alignof(void*);
}

} // namespace qv
