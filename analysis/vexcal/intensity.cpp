// Creating and editing intensity calibrations.
#include "analysis/vexcal/records.h"
#include "common/properties.h"

using namespace qv;
using namespace qv::cal;

namespace {

constexpr int16_t kMinTableSize = 2;
constexpr int16_t kMaxOrder = 10;

template <class T>
Status copyOut(const CountedBlock<T>& block, void* data)
{
    std::ranges::copy(block.values(), static_cast<T*>(data));
    return IMG_OK;
}

/// Null when there is no such point.
double* coordinateOf(IntensityCal& cal, int16_t axis, int32_t index)
{
    // The index comes straight from the caller, so it is checked before the point is touched. Axis
    // 0 is x and any other number is y.
    if (index < 0 || index >= cal.points.count())
        return nullptr;
    CalPoint& point = cal.points.values()[index];
    return axis == 0 ? &point.x : &point.y;
}

// The kind tells the lookup whether a pixel's level can serve directly as an index into the table.
// It depends on the low end and the table size, so it must be chosen again after either changes.
void chooseLookupKind(IntensityCal& cal)
{
    cal.kind = ICALK_INTERP;
    if (cal.low == 0 && cal.table.count() == kGrayLevels)
        cal.kind = ICALK_DIRECT8;
    if (cal.low == 0 && cal.table.count() == kGray12Levels)
        cal.kind = ICALK_DIRECT12;
}

/// Nothing for a code that asks no question.
std::optional<Status> ask(IntensityCal& cal, int16_t code, int16_t a, int32_t b, void* data)
{
    // Codes that set something fall through to the empty answer, which sends `control` on to
    // `setFromData`. An answer of `IMGERR_BADARG` is a real one and ends the search.
    switch (code) {
    case ICALC_GETNAME:
        return getText(cal.name, data);
    case ICALC_GETUNIT:
        return getText(cal.unit, data);
    case ICALC_GETMODE:
        return answer(data, cal.mode);
    case ICALC_GETLOW:
        return answer(data, cal.low);
    case ICALC_GETHIGH:
        return answer(data, cal.high);
    case ICALC_GETPOINTCOUNT:
        return answer(data, cal.points.count());
    case ICALC_GETPOINTS:
        return copyOut(cal.points, data);
    case ICALC_GETPOINT:
        // `a` is the axis and `b` the index of the point.
        return coordinateOf(cal, a, b) ? answer(data, *coordinateOf(cal, a, b)) : IMGERR_BADARG;
    case ICALC_GETBLACK:
        return answer(data, cal.black);
    case ICALC_GETWHITE:
        return answer(data, cal.white);
    case ICALC_GETMINVALUE:
        return answer(data, cal.minimum);
    case ICALC_GETMAXVALUE:
        return answer(data, cal.maximum);
    case ICALC_GETTABLESIZE:
        return answer(data, cal.table.count());
    case ICALC_GETTABLE:
        return copyOut(cal.table, data);
    case ICALC_GETORDER:
        return answer(data, cal.order);
    default:
        return std::nullopt;
    }
}

// For most of the setting codes `b` is 0 to rebuild at once. With another number the caller can
// make several changes and let the last one rebuild the table.
Status rebuildIf(bool wanted, IntensityCal& cal)
{
    return wanted ? rebuildTable(cal) : IMG_OK;
}

Status setFromData(IntensityCal& cal, int16_t code, int16_t a, int32_t b, const void* data)
{
    const auto* given = static_cast<const double*>(data);
    switch (code) {
    case ICALC_SETNAME:
        return setText(cal.name, data);
    case ICALC_SETUNIT:
        return setText(cal.unit, data);
    case ICALC_SETLOW:
    case ICALC_SETHIGH:
        (code == ICALC_SETLOW ? cal.low : cal.high) = *given;
        // The kind follows the new low end even when the rebuild is put off.
        chooseLookupKind(cal);
        return rebuildIf(b == 0, cal);
    case ICALC_SETBLACK:
    case ICALC_SETWHITE:
        (code == ICALC_SETBLACK ? cal.black : cal.white) = *given;
        // Black and white bear on the table only in the optical density mode, so in the other mode
        // they are just stored.
        return rebuildIf(b == 0 && cal.mode == ICAL_OPTDENS, cal);
    case ICALC_SETPOINTS:
        if (a < kMinPoints)
            return IMGERR_BADARG;
        // The new block is complete before it replaces the old one, so a failed allocation keeps
        // the old points.
        cal.points = CountedBlock<CalPoint>(a);
        std::copy_n(static_cast<const CalPoint*>(data), a, cal.points.values().begin());
        return rebuildIf(b == 0 && cal.mode == ICAL_FIT, cal);
    case ICALC_SETPOINT:
        if (!coordinateOf(cal, a, b))
            return IMGERR_BADARG;
        *coordinateOf(cal, a, b) = *given;
        // Here `b` is the index of the point, so it cannot also put off the rebuild: in the fit
        // mode each changed coordinate rebuilds the table.
        return rebuildIf(cal.mode == ICAL_FIT, cal);
    default:
        return IMGERR_BADARG;
    }
}

Status control(IntensityCal& cal, int16_t code, int16_t a, int32_t b, void* data)
{
    // The codes named here take their value from `a` and work without `data`. They must come
    // before the check for null.
    switch (code) {
    case ICALC_SETMODE:
        if (a != ICAL_FIT && a != ICAL_OPTDENS)
            return IMGERR_BADARG;
        cal.mode = static_cast<IntensityMode>(a);
        return rebuildIf(b == 0, cal);
    case ICALC_SETTABLESIZE:
        if (a < kMinTableSize)
            return IMGERR_BADARG;
        // The old values go with the old block. If `b` puts off the rebuild, the table has no
        // calibrated values until a later call rebuilds it.
        cal.table = CountedBlock<double>(a);
        chooseLookupKind(cal);
        return rebuildIf(b == 0, cal);
    case ICALC_SETORDER:
        // An order outside 1 to 10 is ignored and still answered with `IMG_OK`. A valid one is
        // stored without a rebuild, so the table stays as it was until another code rebuilds it.
        if (a >= 1 && a <= kMaxOrder)
            cal.order = a;
        return IMG_OK;
    default:
        if (!data)
            return code == ICALC_GETORDER ? IMG_OK : IMGERR_BADARG;
        const std::optional<Status> answered = ask(cal, code, a, b, data);
        return answered ? *answered : setFromData(cal, code, a, b, data);
    }
}

} // namespace

IntensityCal* ICALCREATE()
{
    return guarded<IntensityCal*>(nullptr, [] {
        auto cal = makeInImageMemory<IntensityCal>();
        // The last of the initial points is set to white on both axes before the first table is
        // built from them.
        cal->points.values().back() = {kWhite, kWhite};
        rebuildTable(*cal);
        // The calibration is registered last, so if an earlier step throws, no handle to a
        // half-built one exists.
        return intensityCals.add(std::move(cal), "Intensity Cal");
    });
}

Status ICALDESTROY(IntensityCal* cal)
{
    return intensityCals.destroy(cal);
}

Status ICALCONTROL(IntensityCal* cal, int16_t code, int16_t a, int32_t b, void* data)
{
    // This code is answered by the registry itself, before the check that `cal` is alive. The
    // other codes pass that check first, as `control` dereferences the pointer.
    if (code == ICALC_NEXT)
        return intensityCals.answerNext(cal, data);
    return intensityCals.contains(cal) ? guarded([&] { return control(*cal, code, a, b, data); })
                                       : IMGERR_BADARG;
}

IntensityCal* ICALGETHANDLE(ImageId image)
{
    return attached<IntensityCal>(image, PROP_ICAL);
}

IntensityCal* ICALGETHANDLEINST(InstanceId instance)
{
    // The calibration of an instance sits on the instance's image under a property of its own,
    // apart from the one read by `ICALGETHANDLE`.
    return attached<IntensityCal>(IMINSTIMAGE(instance), PROP_ICALINST);
}

Status ICALSETHANDLE(ImageId image, IntensityCal* cal)
{
    return attach(image, PROP_ICAL, cal);
}

Status ICALSETHANDLEINST(InstanceId instance, IntensityCal* cal)
{
    return attach(IMINSTIMAGE(instance), PROP_ICALINST, cal);
}
