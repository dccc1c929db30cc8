/*
 * Makes a new image that shows a source without its narrow features. An opening or closing wipes
 * out what is narrower than a square, a blur smooths the rest, and filterBands runs both band by
 * band from the source into the new image. The result is either that image, owned by the caller,
 * or an id that carries an error status.
 */
#include "common/vexflt.h"
#include "standins/libraries/vexflt/patch.h"

#include <opencv2/imgproc.hpp>

namespace qv::flt {
namespace {

constexpr int kNarrowestFeature = 3;
constexpr int kWidestFeature = 255;

ImageId extractBackground(const Instance& source, bool dark, int featureWidth, const ProgressBlock* progress)
{
    if (featureWidth < kNarrowestFeature || featureWidth > kWidestFeature)
        return {IMGERR_BADARG};
    if (const Status status = checkSource(source, Bilevel::Refused))
        return {status};

    OwnedImage background = createImage(source.width(), source.height(), source.type());
    const OpenInstance target(background.get(), IMA_READWRITE);
    if (!target)
        return {IMGERR_NOMEMORY};
    target.image().setRange(source.image().range());
    target.image().setResolution(source.image().resolution());

    // No feature can hold a square that is wider than itself; the blur takes the square's corners away.
    const int side = (featureWidth + 1) | 1;
    const auto compute = [&](const cv::Mat& pixels) {
        cv::Mat withoutFeatures, smooth;
        cv::morphologyEx(pixels, withoutFeatures, dark ? cv::MORPH_OPEN : cv::MORPH_CLOSE,
                         cv::Mat::ones(side, side, CV_8U));
        cv::blur(withoutFeatures, smooth, {side, side}, {-1, -1}, cv::BORDER_REPLICATE);
        return smooth;
    };
    // Erosion, dilation and blur each look side / 2 further, so their reaches add up: a side of 5
    // needs a margin of 6.
    const Status status = filterBands(source, target, {3 * (side / 2), Bilevel::Refused, compute}, progress);
    return status == IMG_OK ? background.take() : ImageId{status};
}

} // namespace
} // namespace qv::flt

ImageId FLTEXTRACTBKGND(InstanceId instance, int16_t darkBackground, int16_t featureWidth,
                        const ProgressBlock* progress)
{
    return qv::flt::runFilter([&] {
        return qv::flt::extractBackground(qv::Instance(instance), darkBackground != 0, featureWidth,
                                          progress);
    });
}
