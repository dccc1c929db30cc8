/*
 * Builds the mask of object pixels by reading a patch, reducing colour to gray and comparing it
 * with a threshold between the black and white levels.
 */
#include "standins/libraries/vexflt/objects.h"

#include <cmath>
#include <opencv2/imgproc.hpp>

namespace qv::flt {

ObjectMap::ObjectMap(const Instance& instance, int margin, double threshold, bool dark)
{
    Patch patch(instance.image(), instance.rect(), margin);
    if (instance.type() == IMT_RGB)
        cv::cvtColor(patch.pixels, patch.pixels, cv::COLOR_RGB2GRAY);

    const FloatRange levels = levelsOf(instance);
    cv::Mat objects;
    // In 8-bit gray, 50 percent is 127.5, so bright objects start at 128 and dark ones end at 127.
    cv::compare(patch.pixels, std::lerp(levels.minimum, levels.maximum, threshold / 100), objects,
                dark ? cv::CMP_LT : cv::CMP_GE);
    cv::copyMakeBorder(objects, pixels, 1, 1, 1, 1, cv::BORDER_CONSTANT, 0);
    inner = patch.inner + cv::Point(1, 1);
}

std::array<int, 8> ObjectMap::neighbourSteps() const
{
    // Pixels are single bytes without gaps between rows, so the width is also the step to the next
    // row.
    const int row = pixels.cols;
    return {-row, -row + 1, 1, row + 1, row, row - 1, -1, -row - 1};
}

Status checkObjectSource(const Instance& instance, double threshold)
{
    // A NaN threshold fails both comparisons and is refused.
    return threshold >= 0 && threshold <= 100 ? checkSource(instance, Bilevel::Allowed) : IMGERR_BADARG;
}

} // namespace qv::flt
