/*
 * Smooths, sharpens or convolves an image in place with a weight matrix. The three exports check
 * their arguments and reduce their task to weights, a bias and a strength in percent; convolve
 * merges these into one kernel and one offset and leaves the bands to filterInPlace. Bilevel
 * images are refused, and edge pixels repeat beyond the image.
 */
#include "common/vexflt.h"
#include "standins/libraries/vexflt/patch.h"

#include <opencv2/imgproc.hpp>

namespace qv::flt {
namespace {

constexpr int kFullStrength = 100;

/// The kernel that leaves every pixel as it is.
cv::Mat identityKernel(cv::Size size)
{
    cv::Mat kernel = cv::Mat::zeros(size, CV_64F);
    // This is the same centre that filter2D uses as its default anchor; otherwise blending would
    // shift the image.
    kernel.at<double>(size.height / 2, size.width / 2) = 1;
    return kernel;
}

cv::Mat meanKernel(int size)
{
    return {size, size, CV_64F, cv::Scalar(1.0 / (size * size))};
}

/// Blending with the pixel as it was is itself linear, so it goes into the kernel.
Status convolve(const Instance& instance, const cv::Mat& weights, double bias, int strength,
                const ProgressBlock* progress)
{
    if (strength < 0 || strength > kFullStrength)
        return IMGERR_BADARG;

    const double share = static_cast<double>(strength) / kFullStrength;
    // With a strength of 40, a result is 0.4 of the filtered value plus 0.6 of the old pixel; 0
    // leaves the image as it is.
    const cv::Mat kernel = share * weights + (1 - share) * identityKernel(weights.size());
    const FloatRange levels = levelsOf(instance);
    // The bias is a fraction of the span from black to white: 0.25 adds 63.75 to 8-bit gray at
    // full strength.
    const double offset = share * bias * (levels.maximum - levels.minimum);
    const auto compute = [&](const cv::Mat& pixels) {
        cv::Mat result;
        cv::filter2D(pixels, result, -1, kernel, {-1, -1}, offset, cv::BORDER_REPLICATE);
        return result;
    };
    return filterInPlace(instance, {std::max(kernel.cols, kernel.rows) / 2, Bilevel::Refused, compute},
                         progress);
}

} // namespace
} // namespace qv::flt

using namespace qv;
using namespace qv::flt;

Status FLTLOPASS(InstanceId instance, int16_t size, int16_t strength, const ProgressBlock* progress)
{
    return runFilter([&] {
        return isWindowSize(size) ? convolve(Instance(instance), meanKernel(size), 0, strength, progress)
                                  : IMGERR_BADARG;
    });
}

Status FLTHIPASS(InstanceId instance, int16_t size, int16_t strength, const ProgressBlock* progress)
{
    return runFilter([&] {
        if (!isWindowSize(size))
            return IMGERR_BADARG;
        // This adds to a pixel its difference from the mean. The weights sum to 1, so even areas
        // keep their level; for size 3 the centre is 17/9 and the others are -1/9.
        return convolve(Instance(instance), 2 * identityKernel({size, size}) - meanKernel(size), 0, strength,
                        progress);
    });
}

Status FLTCONVOLVE(InstanceId instance, const FilterKernel* kernel, const ProgressBlock* progress)
{
    return runFilter([&] {
        if (!kernel || !kernel->weights || kernel->width < 1 || kernel->height < 1 || kernel->divisor == 0)
            return IMGERR_BADARG;
        cv::Mat weights;
        // The matrix header borrows the caller's weights without writing to them, and convertTo
        // makes the divided copy that is used from here on.
        cv::Mat(kernel->height, kernel->width, CV_32F, const_cast<float*>(kernel->weights))
            .convertTo(weights, CV_64F, 1.0 / kernel->divisor);
        return convolve(Instance(instance), weights, kernel->bias, kernel->strength, progress);
    });
}
