/*
 * Holds the two lists of live calibrations and what both kinds share: copying their texts, storing
 * them on images and emptying the lists on exit.
 */
#include "analysis/vexcal/records.h"

namespace qv::cal {

Registry<SpatialCal> spatialCals;
Registry<IntensityCal> intensityCals;

Status getText(const Text& text, void* data)
{
    copyText({static_cast<char*>(data), kCalTextSize}, text.data());
    return IMG_OK;
}

Status setText(Text& text, const void* data)
{
    const auto* given = static_cast<const char*>(data);
    // Reads at most kCalTextSize characters, even when no terminator comes.
    copyText(text, {given, std::find(given, given + kCalTextSize, '\0')});
    return IMG_OK;
}

Status attach(ImageId image, int16_t tag, void* cal)
{
    return cal ? Image(image).setProperty(tag, cal) : IMREMOVEPROP(image, tag);
}

} // namespace qv::cal

QV_EXPORT int16_t WEP(int16_t /*reason*/)
{
    qv::cal::spatialCals.clear();
    qv::cal::intensityCals.clear();
    return 1;
}
