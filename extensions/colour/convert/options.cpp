/*
 * Moves the conversion settings between the host's profile and `ConversionOptions`, and works out
 * the image resolution that the halftone settings start from. Numbers that depend on another
 * setting are read after it, and one that can be derived is not stored.
 */
#include "extensions/colour/convert/options.h"

#include "extensions/kit/parked_record.h"
#include "extensions/kit/profile_section.h"

namespace qv::convert {
namespace {

constexpr const char* kSection = "CONVERSNLIB";
constexpr int kStyles = 7;
constexpr int kScreens = 4;

/// A stored value that lies outside its range counts as not stored.
int16_t numberWithin(const kit::ProfileSection& profile, const char* key, int fallback, int low, int high)
{
    const int16_t value = profile.number(key, fallback);
    return value >= low && value <= high ? value : static_cast<int16_t>(fallback);
}

} // namespace

int16_t dotsPerInch(const Instance& instance)
{
    const int32_t perMetre = instance.ask<int32_t>(IMC_GETRESOLUTION, 1);
    // An inch is 0.0254 metres, hence 254 / 10000: 11811 dots per metre give 3000494 / 10000 =
    // 300. The product is formed in 64 bits because it would overflow 32 bits from about 8.5
    // million dots per metre.
    return clampToShort((static_cast<int64_t>(perMetre) * 254 + 500) / 10000);
}

void readHalftone(ConversionOptions& options)
{
    const kit::ProfileSection profile(kSection);
    options.style = numberWithin(profile, "Halftone", 0, 0, kStyles - 1);
    options.screen = numberWithin(profile, "HalfOpt", 0, 0, kScreens - 1);
    // `imageDpi` must be set before this call, as it stands in when no output resolution is
    // stored.
    options.outputDpi = profile.number("OutputDpi", options.imageDpi);
}

void writeHalftone(const ConversionOptions& options)
{
    const kit::ProfileSection profile(kSection);
    profile.write("Halftone", options.style);
    profile.write("HalfOpt", options.screen);
    profile.write("OutputDpi", options.outputDpi);
}

void readReduction(ConversionOptions& options)
{
    const kit::ProfileSection profile(kSection);
    const auto median = static_cast<int16_t>(Method::MedianCut);
    const auto mapped = static_cast<int16_t>(Method::MappedColour);
    options.method = numberWithin(profile, "ColorReduce", mapped, mapped, median);
    options.colours = numberWithin(profile, "NumberColors", 256, 4, 256);
    // The count has to be known first, as it limits the start: with 200 colours the highest start
    // is 56, and a stored 100 falls back to 0.
    options.start = numberWithin(profile, "StartIndex", 0, 0, 256 - options.colours);
    options.end = static_cast<int16_t>(options.start + options.colours - 1);
}

void writeReduction(const ConversionOptions& options)
{
    const kit::ProfileSection profile(kSection);
    profile.write("ColorReduce", options.method);
    profile.write("NumberColors", options.colours);
    profile.write("StartIndex", options.start);
}

ConversionOptions& parkedOptions(HWND dialog)
{
    return kit::parkedRecord<ConversionOptions>(dialog);
}

} // namespace qv::convert
