/*
 * Erodes, dilates, opens and closes images in place with a list of small shapes. The exports
 * differ only in their sequence of steps; filterShapes turns the element codes into masks, and
 * applies the whole list in one step before the next step begins. Since shapes act one after
 * another, a row followed by a column works like a 3x3 square.
 */
#include "common/vexflt.h"
#include "standins/libraries/vexflt/patch.h"

#include <opencv2/imgproc.hpp>

namespace qv::flt {
namespace {

constexpr int kLongestList = 32;
// The 5x5 octagon extends two pixels from its centre, and no other shape reaches further.
constexpr int kLargestElementReach = 2;

cv::Mat shapeOf(int16_t element)
{
    switch (element) {
    case MORPHO_2x2SQUARE:
        // An even shape has no centre, so it lies in a 3x3 mask and covers the pixel with its
        // neighbours to the right, below and diagonally between.
        return cv::Mat_<uint8_t>({3, 3}, {0, 0, 0, 0, 1, 1, 0, 1, 1});
    case MORPHO_3x1ROW:
        return cv::Mat::ones(1, 3, CV_8U);
    case MORPHO_1x3COLUMN:
        return cv::Mat::ones(3, 1, CV_8U);
    case MORPHO_3x3CROSS:
        return cv::getStructuringElement(cv::MORPH_CROSS, {3, 3});
    case MORPHO_5x5OCTAGON:
        return cv::Mat_<uint8_t>({5, 5},
                                 {0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0});
    default:
        return {};
    }
}

/// Dilation takes the mirrored shape, so that opening and closing do not shift the image.
cv::Mat transformed(const cv::Mat& pixels, cv::MorphTypes step, const cv::Mat& shape)
{
    cv::Mat mirrored, result;
    // Eroding a 2x2 block leaves its upper left pixel. The mirrored dilation looks up and to the
    // left, so that pixel grows back to the same block; with the unmirrored shape the block would
    // move up and left by one.
    cv::flip(shape, mirrored, -1);
    cv::morphologyEx(pixels, result, step, step == cv::MORPH_DILATE ? mirrored : shape);
    return result;
}

Status filterShapes(InstanceId instance, std::initializer_list<cv::MorphTypes> steps, const int16_t* elements,
                    int count, const ProgressBlock* progress)
{
    return runFilter([&] {
        if (!elements || count < 1 || count > kLongestList)
            return IMGERR_BADARG;
        std::vector<cv::Mat> shapes(count);
        std::transform(elements, elements + count, shapes.begin(), shapeOf);
        // One unknown code refuses the whole list before a pixel is changed.
        if (std::ranges::any_of(shapes, &cv::Mat::empty))
            return IMGERR_BADARG;

        const auto compute = [&](const cv::Mat& pixels) {
            // This shares the patch's memory, but transformed writes to a new matrix, so the patch
            // stays intact.
            cv::Mat result = pixels;
            for (const cv::MorphTypes step : steps) {
                for (const cv::Mat& shape : shapes)
                    result = transformed(result, step, shape);
            }
            return result;
        };
        // The reaches add up over shapes and steps: opening with three elements needs 2 * 3 * 2 =
        // 12.
        const int reach = kLargestElementReach * count * static_cast<int>(steps.size());
        return filterInPlace(Instance(instance), {reach, Bilevel::Allowed, compute}, progress);
    });
}

} // namespace
} // namespace qv::flt

using qv::flt::filterShapes;

Status FLTERODE(InstanceId instance, const int16_t* elements, int16_t count, const ProgressBlock* progress)
{
    return filterShapes(instance, {cv::MORPH_ERODE}, elements, count, progress);
}

Status FLTDILATE(InstanceId instance, const int16_t* elements, int16_t count, const ProgressBlock* progress)
{
    return filterShapes(instance, {cv::MORPH_DILATE}, elements, count, progress);
}

Status FLTOPEN(InstanceId instance, const int16_t* elements, int16_t count, const ProgressBlock* progress)
{
    return filterShapes(instance, {cv::MORPH_ERODE, cv::MORPH_DILATE}, elements, count, progress);
}

Status FLTCLOSE(InstanceId instance, const int16_t* elements, int16_t count, const ProgressBlock* progress)
{
    return filterShapes(instance, {cv::MORPH_DILATE, cv::MORPH_ERODE}, elements, count, progress);
}
