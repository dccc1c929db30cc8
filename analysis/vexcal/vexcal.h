// VEXCAL: spatial and intensity calibrations.
//
// A calibration lives until it is destroyed or the module is freed. Attaching one stores only its
// pointer, so whoever destroys it detaches it first. Bad arguments, which include a calibration that is
// no longer alive, answer `IMGERR_BADARG` and change nothing.
#pragma once

#include "common/tovimmgr.h"

struct SpatialCal;
struct IntensityCal;

/// The size of a buffer for a calibration's name or unit; longer texts are cut.
inline constexpr size_t kCalTextSize = 128;

/// What `SCALCONTROL` does. `data` points to a `double` unless stated; axis 0 is x, any other y.
enum SpatialControl : int16_t {
    SCALC_GETNAME = 0, ///< names and units are texts
    SCALC_SETNAME = 1,
    SCALC_GETUNIT = 2,
    SCALC_SETUNIT = 3,
    SCALC_GETSCALE = 4, ///< pixels per unit, never 0
    SCALC_SETSCALE = 5,
    SCALC_GETPIXELSIZE = 6, ///< units per pixel, never 0
    SCALC_SETPIXELSIZE = 7,
    SCALC_GETORIGIN = 8,
    SCALC_SETORIGIN = 9,
    SCALC_GETANGLE = 10,
    SCALC_SETANGLE = 11,
    SCALC_GETPIXELAREA = 12,
    SCALC_NEXT = 13, ///< out `SpatialCal*`: the next older one, or for null the newest
};

/// One pixel per unit, under a name that no other has. Null when memory has run out.
QV_EXPORT SpatialCal* SCALCREATE();
QV_EXPORT Status SCALDESTROY(SpatialCal* cal);
QV_EXPORT Status SCALCONTROL(SpatialCal* cal, int16_t code, int16_t axis, int32_t unused, void* data);

// An image keeps one calibration of each kind for itself and one for all its instances. Null detaches.

QV_EXPORT SpatialCal* SCALGETHANDLE(ImageId image);
QV_EXPORT SpatialCal* SCALGETHANDLEINST(InstanceId instance);
QV_EXPORT Status SCALSETHANDLE(ImageId image, SpatialCal* cal);
QV_EXPORT Status SCALSETHANDLEINST(InstanceId instance, SpatialCal* cal);

enum IntensityMode : int16_t {
    ICAL_FIT = 0,     ///< the table is fitted to the points
    ICAL_OPTDENS = 1, ///< the table holds optical densities between the black and white levels
};

/// A pixel value and what it stands for. Points are given in ascending x.
struct CalPoint {
    double x;
    double y;

    constexpr bool operator==(const CalPoint&) const = default;
};

/// What `ICALCONTROL` does. `data` points to a `double` unless stated. A code that changes what the
/// table is built from rebuilds it, unless `b` is not 0; if that fails the new setting still holds.
enum IntensityControl : int16_t {
    ICALC_GETNAME = 0, ///< names and units are texts
    ICALC_SETNAME = 1,
    ICALC_GETMODE = 2, ///< out `IntensityMode`
    ICALC_SETMODE = 3, ///< in `a`
    ICALC_GETLOW = 4,  ///< the pixel value of the table's first entry
    ICALC_SETLOW = 5,
    ICALC_GETHIGH = 6, ///< the pixel value of its last
    ICALC_SETHIGH = 7,
    ICALC_NEXT = 8,          ///< out `IntensityCal*`: the next older one, or for null the newest
    ICALC_GETPOINTCOUNT = 9, ///< out `int16_t`
    ICALC_GETPOINTS = 10,    ///< out `CalPoint`s
    ICALC_SETPOINTS = 11,    ///< in: `a` `CalPoint`s, at least 2
    ICALC_GETPOINT = 12,     ///< of point number `b`, x when `a` is 0 and else y
    ICALC_SETPOINT = 13,     ///< likewise; rebuilds at once
    ICALC_GETBLACK = 14,
    ICALC_SETBLACK = 15,
    ICALC_GETWHITE = 16,
    ICALC_SETWHITE = 17,
    ICALC_GETMINVALUE = 18, ///< the extremes of the last rebuild
    ICALC_GETMAXVALUE = 19,
    ICALC_GETTABLESIZE = 20, ///< out `int16_t`
    ICALC_SETTABLESIZE = 21, ///< in `a`, at least 2; the table is zero until it is rebuilt
    ICALC_GETTABLE = 22,     ///< out `double`s
    ICALC_SETORDER = 23,     ///< in `a`, ignored unless 1 to 10; does not rebuild
    ICALC_GETORDER = 24,     ///< out `int16_t`
    ICALC_GETUNIT = 25,
    ICALC_SETUNIT = 26,
};

/// Maps the levels 0 to 255 to themselves, under a name that no other has. Null when memory has run out.
QV_EXPORT IntensityCal* ICALCREATE();
QV_EXPORT Status ICALDESTROY(IntensityCal* cal);
QV_EXPORT Status ICALCONTROL(IntensityCal* cal, int16_t code, int16_t a, int32_t b, void* data);

QV_EXPORT IntensityCal* ICALGETHANDLE(ImageId image);
QV_EXPORT IntensityCal* ICALGETHANDLEINST(InstanceId instance);
QV_EXPORT Status ICALSETHANDLE(ImageId image, IntensityCal* cal);
QV_EXPORT Status ICALSETHANDLEINST(InstanceId instance, IntensityCal* cal);

/// Writes the calibrated value of each sample, so three for an RGB pixel; for a null calibration, its plain
/// value. Any type that is no `PixelType` means doubles. A table from 0 with 256 entries is indexed by
/// 8-bit samples directly, whatever its high end, and so is one with 4096 by 12-bit samples.
QV_EXPORT Status ICALLOOKUP(IntensityCal* cal, int16_t type, const void* pixels, uint16_t count,
                            double* values);
