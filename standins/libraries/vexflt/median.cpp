#include "common/vexflt.h"
#include "standins/libraries/vexflt/patch.h"

#include <opencv2/imgproc.hpp>

namespace qv::flt {
namespace {

constexpr int kLargestWindow = 7;

/// OpenCV's median stops at 5 x 5 for anything deeper than a byte.
cv::Mat largeMedian(const cv::Mat& pixels)
{
    constexpr int kReach = kLargestWindow / 2;
    cv::Mat padded;
    cv::copyMakeBorder(pixels, padded, kReach, kReach, kReach, kReach, cv::BORDER_REPLICATE);
    padded.convertTo(padded, CV_32F);
    cv::patchNaNs(padded);

    cv::Mat result(pixels.size(), CV_32F);
    std::array<float, kLargestWindow * kLargestWindow> window;
    for (int y = 0; y < result.rows; ++y) {
        for (int x = 0; x < result.cols; ++x) {
            for (int row = 0; row < kLargestWindow; ++row)
                std::copy_n(padded.ptr<float>(y + row) + x, kLargestWindow, &window[row * kLargestWindow]);
            std::ranges::nth_element(window, window.begin() + window.size() / 2);
            result.at<float>(y, x) = window[window.size() / 2];
        }
    }
    return result;
}

cv::Mat median(const cv::Mat& pixels, int size)
{
    if (size == kLargestWindow && pixels.depth() != CV_8U)
        return largeMedian(pixels);
    cv::Mat result;
    cv::medianBlur(pixels, result, size);
    return result;
}

} // namespace
} // namespace qv::flt

using namespace qv;
using namespace qv::flt;

Status FLTMEDIAN(InstanceId instance, int16_t size, int32_t /*reserved1*/, int32_t /*reserved2*/,
                 const ProgressBlock* progress)
{
    return runFilter([&] {
        if (!isWindowSize(size))
            return IMGERR_BADARG;
        const auto compute = [size](const cv::Mat& pixels) { return median(pixels, size); };
        return filterInPlace(Instance(instance), {size / 2, Bilevel::Allowed, compute}, progress);
    });
}
