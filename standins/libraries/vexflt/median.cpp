/*
 * Replaces samples in place by the median of a square window of 3, 5 or 7. FLTMEDIAN checks the
 * size, filterInPlace supplies patches with a margin of half the window, and median picks the
 * sample type and handles colour channels separately. The row-wise work is left to medianLine,
 * which gets one pointer for each row of the window.
 */
#include "common/median.h"
#include "common/vexflt.h"
#include "standins/libraries/vexflt/patch.h"

#include <opencv2/core.hpp>

namespace qv::flt {
namespace {

/// The median of each sample's window in one plane; beyond the patch the edge samples repeat.
template <class Sample>
cv::Mat planeMedian(const cv::Mat& plane, int size)
{
    const int reach = size / 2;
    cv::Mat padded;
    cv::copyMakeBorder(plane, padded, reach, reach, reach, reach, cv::BORDER_REPLICATE);
    if constexpr (std::is_same_v<Sample, float>)
        cv::patchNaNs(padded);

    cv::Mat result(plane.size(), plane.type());
    // Seven is the largest size that FLTMEDIAN lets through.
    std::array<const Sample*, 7> rows{};
    for (int y = 0; y < result.rows; ++y) {
        for (int row = 0; row < size; ++row)
            rows.at(row) = padded.ptr<Sample>(y + row);
        medianLine(result.ptr<Sample>(y), {rows.data(), static_cast<size_t>(size)},
                   static_cast<size_t>(result.cols));
    }
    return result;
}

cv::Mat median(const cv::Mat& pixels, int size)
{
    switch (pixels.depth()) {
    case CV_16U:
        return planeMedian<uint16_t>(pixels, size);
    case CV_32F:
        return planeMedian<float>(pixels, size);
    default:
        break;
    }
    // Only 8-bit patches can have several channels, so the deeper types above are treated as one
    // plane.
    if (pixels.channels() == 1)
        return planeMedian<uint8_t>(pixels, size);
    std::vector<cv::Mat> planes;
    cv::split(pixels, planes);
    for (cv::Mat& plane : planes)
        plane = planeMedian<uint8_t>(plane, size);
    cv::Mat result;
    cv::merge(planes, result);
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
