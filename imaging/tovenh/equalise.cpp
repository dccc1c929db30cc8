#include "common/histogram.h"
#include "common/image.h"
#include "imaging/tovenh/tovenh.h"

#include <cmath>
#include <numbers>

namespace qv::enh {
namespace {

using std::numbers::pi;

/// Stretches what is left of the histogram over all levels, once a little is trimmed off either end.
void fitBrightnessAndContrast(LutParams& params, const Histogram256& histogram, int imageWidth)
{
    constexpr int kNeutralBrightness = 50;
    constexpr int kThresholdContrast = 90;
    const auto [low, trimmedHigh] = trimmedLevels(histogram, imageWidth * imageWidth / 100);
    const int high = std::max(low, trimmedHigh);
    if (low == high) {
        params.brightness = high * 100 / 256;
        params.contrast = kThresholdContrast;
        return;
    }

    const double slope = std::atan2(256, high - low);
    const int shift = static_cast<int>(((high + low) * 0.5 - 128) * std::sin(slope));
    params.brightness = kNeutralBrightness - shift * kNeutralBrightness / 128;
    params.contrast = static_cast<int16_t>(std::lround(slope * 180 / pi));
}

/// How many 256ths of the pixels should lie at or below a level.
int targetShare(int mode, int level)
{
    constexpr double kSteepness = 5;
    switch (mode) {
    case EQ_LINEAR:
        return level;
    case EQ_BELL:
        return static_cast<int>(level - 255 * std::sin(2 * pi * level / 255) / (2 * pi));
    case EQ_LOGARITHMIC:
        return static_cast<int>(255 * std::log2(1 + level) / 8);
    case EQ_EXPONENTIAL:
        return static_cast<int>(255 * (std::expm1(kSteepness * level / 255) / std::expm1(kSteepness)));
    default:
        return 0;
    }
}

/// Each used level goes to the first target whose share holds it and all below it, less half of the lowest
/// such target. Levels that no share holds turn white.
GrayLut equalisedLevels(const Histogram256& histogram, int mode)
{
    const uint64_t total = totalOf(histogram);
    GrayLut levels{};
    levels.back() = 255;

    std::optional<int> lowering;
    uint64_t running = 0;
    int target = 0;
    for (int level = 0; level < 256; ++level) {
        if (histogram[level] == 0) {
            if (lowering)
                levels[level] = target;
            continue;
        }

        running += histogram[level];
        while (target < 256 && total * targetShare(mode, target) / 256 < running)
            ++target;
        if (target == 256) {
            if (lowering)
                std::fill(levels.begin() + level, levels.end(), 255);
            break;
        }
        lowering = lowering.value_or(target / 2);
        levels[level] = target - *lowering;
    }
    return levels;
}

} // namespace
} // namespace qv::enh

using namespace qv;
using namespace qv::enh;

Status TOVHISTEQ(InstanceId instance, int16_t mode)
{
    const Instance target(instance);
    if (!target)
        return IMGERR_BADIMAGE;
    if (target.type() == IMT_BILEVEL)
        return IMGERR_BADTYPE;

    const auto histogram = target.ask<Histogram256>(IMC_HISTOGRAM);
    const auto channel = target.ask<int16_t>(IMC_LUTCHANNEL);
    target.send(IMC_LUTRESET, channel);
    auto* params = target.ask<LutParams*>(IMC_LUTPARAMS, channel);
    if (!params)
        return IMGERR_BADIMAGE;

    if (mode == EQ_BESTFIT)
        fitBrightnessAndContrast(*params, histogram, target.image().width());
    else
        std::ranges::transform(equalisedLevels(histogram, mode), kIdentityLut, params->offsets.begin(),
                               std::minus());
    target.send(IMC_LUTBUILD);
    return IMG_OK;
}
