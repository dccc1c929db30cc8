/*
 * Samples the pixels between two points of an instance and gives their calibrated values. A caller
 * asks for the number of pixels first, to provide the values array, and HSTCALPROFILE asks again
 * to size its own sample buffer. RGB samples are converted to the chosen model and split into
 * planes before the look-up, so they need three values for each pixel.
 */
#include "analysis/vexcal/vexcal.h"
#include "analysis/vexhst/colours.h"
#include "common/image.h"
#include "common/image_memory.h"
#include "common/vexop.h"
#include "imaging/tovconv/tovconv.h"

using namespace qv;
using namespace qv::hst;

namespace {

constexpr int16_t kPathPoints = 2;

Status lookUpChannels(IntensityCal* cal, Rgb* pixels, uint16_t count, ColorModel model, double* values)
{
    ImageVector<uint8_t> planes(kChannels * count);
    if (model != CM_RGB)
        OPCONVERTPIXELS(pixels, model, pixels, CM_RGB, count);
    // Two pixels abc and def become adbecf, so one look-up as gray covers the three channels in
    // turn.
    TOVCHUNKSTOPLANES(planes.data(), pixels, count);
    return ICALLOOKUP(cal, IMT_GRAY, planes.data(), static_cast<uint16_t>(planes.size()), values);
}

} // namespace

Status HSTCALPROFILENUMPIXELS(InstanceId instance, const POINT* path, uint16_t* count, uint16_t* bytes)
{
    return IMPROFILESIZE(instance, path, kPathPoints, count, bytes, 0);
}

Status HSTCALPROFILE(InstanceId instance, const POINT* path, double* values, int16_t rgbMode)
{
    uint16_t count = 0;
    uint16_t bytes = 0;
    // Any status but 0, as for a path that leaves the image, returns before the values are
    // touched.
    if (const Status status = HSTCALPROFILENUMPIXELS(instance, path, &count, &bytes))
        return status;

    return guarded([&] {
        ImageVector<uint8_t> samples(bytes);
        IMGETPROFILE(instance, path, kPathPoints, samples.data(), bytes, 0);
        IntensityCal* cal = ICALGETHANDLEINST(instance);
        const PixelType type = Instance(instance).type();
        if (type == IMT_RGB)
            return lookUpChannels(cal, reinterpret_cast<Rgb*>(samples.data()), count, modelOf(rgbMode),
                                  values);
        return ICALLOOKUP(cal, type, samples.data(), count, values);
    });
}
