// Moves pixels between instances and OpenCV.
#pragma once

#include "common/failure_note.h"
#include "common/image.h"

#include <functional>
#include <opencv2/core.hpp>

namespace qv::flt {

extern FailureNote failures;

/// Runs the body of an export: OpenCV stays on this thread, its exceptions stay inside, a failure is noted.
template <class Body>
auto runFilter(Body&& body) noexcept
{
    return failures.run([&] {
        try {
            cv::setNumThreads(0);
            return body();
        } catch (const cv::Exception& error) {
            return decltype(body()){error.code == cv::Error::StsNoMem ? IMGERR_NOMEMORY : IMGERR_BADARG};
        }
    });
}

constexpr bool isWindowSize(int size)
{
    return size == 3 || size == 5 || size == 7;
}

/// Whether a filter's results make sense as black and white.
enum class Bilevel { Refused, Allowed };

/// Palette indices can be filtered only where the palette is the gray ramp.
Status checkSource(const Instance& source, Bilevel bilevel);

/// The values of black and white in the instance's patches.
FloatRange levelsOf(const Instance& instance);

/// A rectangle of an image with a margin around it, as far as the image reaches. Bilevel pixels are 0 and
/// 255.
struct Patch {
    Patch(const Image& image, const RECT& rect, int margin);

    cv::Mat pixels;
    cv::Rect inner; ///< where the rectangle lies in `pixels`
};

/// Writes rows as wide as the instance from line `top` on, inside its area, rounded and saturated.
void writeRows(const Instance& target, int top, const cv::Mat& rows);

/// Computes a patch's result, of its size and any depth. Beyond the patch the edge pixels repeat.
struct Neighbourhood {
    int reach; ///< how far a result depends on its neighbours
    Bilevel bilevel;
    std::function<cv::Mat(const cv::Mat&)> compute;
};

/// Filters band after band into a target of the same size, which may be the source itself.
Status filterBands(const Instance& source, const Instance& target, const Neighbourhood& filter,
                   const ProgressBlock* block);

inline Status filterInPlace(const Instance& instance, const Neighbourhood& filter, const ProgressBlock* block)
{
    return filterBands(instance, instance, filter, block);
}

} // namespace qv::flt
