/*
 * Creates, destroys and adjusts spatial calibrations and attaches them to images. A new one goes
 * into spatialCals, and SCALCONTROL looks a pointer up there before it reads through it. The
 * handle functions work on image properties, with one tag for the image itself and another for all
 * its instances.
 */
#include "analysis/vexcal/records.h"
#include "common/properties.h"

using namespace qv;
using namespace qv::cal;

namespace {

Status setScale(SpatialCal& cal, size_t axis, double scale)
{
    cal.scale[axis] = scale;
    // Depends on both scales, so it follows each change of either: 2 and 4 give 1 / 8 = 0.125. The
    // callers refuse 0 before it can become a divisor here.
    cal.pixelArea = 1 / (cal.scale[0] * cal.scale[1]);
    return IMG_OK;
}

Status control(SpatialCal& cal, int16_t code, size_t axis, void* data)
{
    const auto* given = static_cast<const double*>(data);
    switch (code) {
    case SCALC_GETNAME:
        return getText(cal.name, data);
    case SCALC_SETNAME:
        return setText(cal.name, data);
    case SCALC_GETUNIT:
        return getText(cal.unit, data);
    case SCALC_SETUNIT:
        return setText(cal.unit, data);
    case SCALC_GETSCALE:
        return answer(data, cal.scale[axis]);
    case SCALC_SETSCALE:
        return *given == 0 ? IMGERR_BADARG : setScale(cal, axis, *given);
    case SCALC_GETPIXELSIZE:
        return answer(data, 1 / cal.scale[axis]);
    case SCALC_SETPIXELSIZE:
        // Only the scale is stored, so a pixel size goes in as its reciprocal: 0.25 becomes a
        // scale of 4.
        return *given == 0 ? IMGERR_BADARG : setScale(cal, axis, 1 / *given);
    case SCALC_GETORIGIN:
        return answer(data, cal.origin[axis]);
    case SCALC_SETORIGIN:
        cal.origin[axis] = *given;
        return IMG_OK;
    case SCALC_GETANGLE:
        return answer(data, cal.angle);
    case SCALC_SETANGLE:
        cal.angle = *given;
        return IMG_OK;
    case SCALC_GETPIXELAREA:
        return answer(data, cal.pixelArea);
    default:
        return IMGERR_BADARG;
    }
}

} // namespace

SpatialCal* SCALCREATE()
{
    return guarded<SpatialCal*>(
        nullptr, [] { return spatialCals.add(makeInImageMemory<SpatialCal>(), "Spatial Cal"); });
}

Status SCALDESTROY(SpatialCal* cal)
{
    return spatialCals.destroy(cal);
}

Status SCALCONTROL(SpatialCal* cal, int16_t code, int16_t axis, int32_t /*unused*/, void* data)
{
    // Comes before the check below because a null calibration is valid here.
    if (code == SCALC_NEXT)
        return spatialCals.answerNext(cal, data);
    // The lookup compares addresses only, so a pointer that is not in the list, null included, is
    // refused without being read through.
    return spatialCals.contains(cal) && data ? control(*cal, code, axis == 0 ? 0 : 1, data) : IMGERR_BADARG;
}

SpatialCal* SCALGETHANDLE(ImageId image)
{
    return attached<SpatialCal>(image, PROP_SCAL);
}

SpatialCal* SCALGETHANDLEINST(InstanceId instance)
{
    return attached<SpatialCal>(IMINSTIMAGE(instance), PROP_SCALINST);
}

Status SCALSETHANDLE(ImageId image, SpatialCal* cal)
{
    return attach(image, PROP_SCAL, cal);
}

Status SCALSETHANDLEINST(InstanceId instance, SpatialCal* cal)
{
    return attach(IMINSTIMAGE(instance), PROP_SCALINST, cal);
}
