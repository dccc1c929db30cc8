/*
 * Evens out an image with the help of a background image. A first pass averages the background per
 * channel under the pixels to be changed, and a second rewrites the samples by difference or by
 * ratio. Either way, a sample equal to its background lands on that average, provided the ratio's
 * background is above black.
 */
#include "common/vexop.h"
#include "standins/libraries/vexop/pairing.h"

#include <cmath>

namespace qv::op {
namespace {

/// Of the background's finite samples under the pixels that are going to change.
template <class Sample>
ChannelValues meanBackground(const Pairing& pairing)
{
    const size_t channels = pairing.channels();
    ChannelValues sums{};
    ChannelValues counts{};
    pairing.readRuns<Sample>([&](std::span<Sample> target, const Sample* background) {
        for (size_t channel = 0; channel < channels; ++channel) {
            for (size_t i = channel; i < target.size(); i += channels) {
                // A single NaN or infinity would spoil the whole sum.
                if (std::isfinite(background[i])) {
                    sums[channel] += background[i];
                    ++counts[channel];
                }
            }
        }
    });
    // A channel without finite samples, or one the image lacks, gets 0 rather than 0 / 0.
    std::ranges::transform(sums, counts, sums.begin(),
                           [](double sum, double n) { return n > 0 ? sum / n : 0; });
    return sums;
}

/// `even(sample, background, mean, black)` gives a sample's new value.
template <class Even>
Status evenOut(const Pairing& pairing, const ChannelValues& blackLevels, const ProgressBlock* block,
               Even even)
{
    return pairing.withSampleType([&]<class Sample> {
        // The mean must be complete before the first sample is changed, as the new values depend
        // on it.
        const std::vector<double> mean = pairing.lineOf<double>(meanBackground<Sample>(pairing));
        const std::vector<double> black = pairing.lineOf<double>(blackLevels);
        return pairing.changeRuns<Sample>(block, [&](std::span<Sample> target, const Sample* background) {
            for (size_t i = 0; i < target.size(); ++i)
                target[i] = sampleOf<Sample>(even(target[i], background[i], mean[i], black[i]));
        });
    });
}

} // namespace
} // namespace qv::op

using namespace qv::op;

Status OPBKGNDSUBTRACT(InstanceId instance, InstanceId background, const ProgressBlock* progress)
{
    const auto byDifference = [](double sample, double behind, double mean, double) {
        return sample - behind + mean;
    };
    return failures.run([&] { return evenOut(Pairing(instance, background), {}, progress, byDifference); });
}

Status OPBKGNDCORRECT(InstanceId instance, InstanceId background, const double* blackLevels,
                      const ProgressBlock* progress)
{
    const auto byRatio = [](double sample, double behind, double mean, double black) {
        // With sample 60, background 110, mean 90 and black 10, this gives 50 / 100 * 80 + 10 =
        // 50. A background at or below black, or NaN, has no usable ratio and gives black.
        return behind > black ? (sample - black) / (behind - black) * (mean - black) + black : black;
    };
    return failures.run([&] {
        if (!blackLevels)
            return IMGERR_BADARG;
        const ChannelValues black{blackLevels[0], blackLevels[1], blackLevels[2]};
        return evenOut(Pairing(instance, background), black, progress, byRatio);
    });
}
