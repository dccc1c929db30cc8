/*
 * Turns an image in place into the steepness or the direction of its slopes. The exports choose a
 * kernel pair and a function of two slopes; filterGradient convolves with both kernels and
 * combines the results sample by sample, and filterInPlace takes care of bands, margins and
 * writing. Results stay float until they are written, where they are rounded and saturated to the
 * pixel type.
 */
#include "common/vexflt.h"
#include "standins/libraries/vexflt/patch.h"

#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>

namespace qv::flt {
namespace {

/// Two kernels that measure the slope in directions at right angles.
struct GradientKernels {
    cv::Matx33f first;
    cv::Matx33f second;
};

const GradientKernels kSobel{{-1, 0, 1, -2, 0, 2, -1, 0, 1}, {-1, -2, -1, 0, 0, 0, 1, 2, 1}};
// The 2x2 differences sit in the lower right of a 3x3 kernel, so both kernel pairs share a reach
// of 1 and the centre as anchor.
const GradientKernels kRoberts{{0, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 0, 0, 0, 0, 1, 0, -1, 0}};

/// Replaces every sample by `combine` of its two slopes.
template <class Combine>
Status filterGradient(const Instance& instance, const GradientKernels& kernels, Bilevel bilevel,
                      Combine combine, const ProgressBlock* progress)
{
    const auto compute = [&](const cv::Mat& pixels) {
        cv::Mat first, second;
        // The float output keeps negative slopes, which an 8-bit result would cut to 0.
        cv::filter2D(pixels, first, CV_32F, kernels.first, {-1, -1}, 0, cv::BORDER_REPLICATE);
        cv::filter2D(pixels, second, CV_32F, kernels.second, {-1, -1}, 0, cv::BORDER_REPLICATE);
        auto* samples = first.ptr<float>();
        std::transform(samples, samples + first.total() * first.channels(), second.ptr<float>(), samples,
                       combine);
        return first;
    };
    return filterInPlace(instance, {1, bilevel, compute}, progress);
}

Status filterSteepness(InstanceId instance, const GradientKernels& kernels, const ProgressBlock* progress)
{
    // Bilevel pixels are 0 or 255, so a slope that is not zero has a length of at least 255 and is
    // written as white.
    const auto length = [](double a, double b) { return static_cast<float>(std::sqrt(a * a + b * b)); };
    return runFilter(
        [&] { return filterGradient(Instance(instance), kernels, Bilevel::Allowed, length, progress); });
}

} // namespace
} // namespace qv::flt

using namespace qv;
using namespace qv::flt;

Status FLTSOBEL(InstanceId instance, const ProgressBlock* progress)
{
    return filterSteepness(instance, kSobel, progress);
}

Status FLTROBERTS(InstanceId instance, const ProgressBlock* progress)
{
    return filterSteepness(instance, kRoberts, progress);
}

Status FLTPHASE(InstanceId instance, const ProgressBlock* progress)
{
    const Instance target(instance);
    const auto direction = [levels = levelsOf(target)](double dx, double dy) {
        const double turns = dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx) / (2 * std::numbers::pi);
        // Subtracting the floor moves negative angles into 0 up to 1: a quarter turn back, -0.25,
        // becomes 0.75, which is 3071 in 12-bit gray. Flat spots get the black level.
        return static_cast<float>(std::lerp(levels.minimum, levels.maximum, turns - std::floor(turns)));
    };
    return runFilter([&] { return filterGradient(target, kSobel, Bilevel::Refused, direction, progress); });
}
