/*
 * Races gray conversion, sharpening and median filters against OpenCV, and one of our medians
 * against the other. Operations that change their image in place go through `raceOnGray`, or a
 * like arrangement in `filterMedian`, which restores the noise before each timing starts. Without
 * that, every round after the first would work on already filtered pixels.
 */
#include "bench/comparison.h"
#include "common/vexflt.h"
#include "imaging/tovconv/tovconv.h"
#include "imaging/tovenh/tovenh.h"

#include <opencv2/imgproc.hpp>

namespace qv::bench {
namespace {

constexpr int kSide = 4096;

void convertToGray(Race& race)
{
    const OwnedImage image = noiseImage(IMT_RGB, kSide);
    const OpenInstance source(image.get(), IMA_READ);
    race.run([&] { IMDESTROY(TOVCONVERT(source.id(), IMT_GRAY, nullptr)); },
             [&] {
                 // Declared inside the lambda so that the peer, too, allocates and frees its
                 // result in every round.
                 cv::Mat gray;
                 cv::cvtColor(matrixOf(source), gray, cv::COLOR_RGB2GRAY);
             });
}

/// Ours works in place, so it gets the same noise afresh for every round.
void raceOnGray(Race& race, const std::function<void(InstanceId)>& ours,
                const std::function<void(const cv::Mat&, cv::Mat&)>& peer)
{
    const OwnedImage image = noiseImage(IMT_GRAY, kSide);
    const OpenInstance target(image.get(), IMA_READWRITE);
    // `matrixOf` only shares the pixels, so the untouched noise needs a real copy.
    const cv::Mat noise = matrixOf(target).clone();
    // Already has the right size and type, so OpenCV can reuse it and the peer pays for no
    // allocation.
    cv::Mat result = noise.clone();
    race.runSelfTimed(
        [&] {
            // Restoring happens outside `secondsTaken` and is not part of our time.
            noise.copyTo(matrixOf(target));
            return secondsTaken([&] { ours(target.id()); });
        },
        [&] { return secondsTaken([&] { peer(noise, result); }); });
}

void sharpen(Race& race)
{
    // The weights add up to (17 - 8) / 9 = 1, so flat areas keep their level: for 100, (1700 -
    // 800) / 9 = 100.
    const cv::Matx33f weights = cv::Matx33f(-1, -1, -1, -1, 17, -1, -1, -1, -1) * (1.0 / 9);
    raceOnGray(
        race, [](InstanceId target) { TOVSHARPEN(target, 2, nullptr); },
        [&](const cv::Mat& source, cv::Mat& result) { cv::filter2D(source, result, -1, weights); });
}

// `Threshold` reaches only our side, since `medianBlur` has none; its race with 20 meets the same
// peer work as the one without. `Side` must be odd and above 1 for OpenCV.
template <int Side, int Threshold = 0>
void despeckle(Race& race)
{
    raceOnGray(
        race, [](InstanceId target) { TOVDESPECKLE(target, Side, Threshold, nullptr); },
        [](const cv::Mat& source, cv::Mat& result) { cv::medianBlur(source, result, Side); });
}

/// The median that a script's `QvFltMedian(7, 1)` asks of VEXFLT, against the host's own on the same noise.
void filterMedian(Race& race)
{
    const OwnedImage image = noiseImage(IMT_GRAY, kSide);
    const OpenInstance target(image.get(), IMA_READWRITE);
    const cv::Mat noise = matrixOf(target).clone();
    // Both medians overwrite the same target, so here the peer needs fresh noise as well.
    const auto timed = [&](const std::function<void()>& median) {
        noise.copyTo(matrixOf(target));
        return secondsTaken(median);
    };
    race.runSelfTimed([&] { return timed([&] { FLTMEDIAN(target.id(), 7, 0, 0, nullptr); }); },
                      [&] { return timed([&] { TOVDESPECKLE(target.id(), 7, 0, nullptr); }); });
}

const Comparison conversion{"TOVCONVERT RGB to gray, 4096 x 4096", "OpenCV cvtColor", 0.85, convertToGray};
const Comparison sharpening{"TOVSHARPEN gray, 4096 x 4096", "OpenCV filter2D 3 x 3", 0.45, sharpen};
const Comparison median3{"TOVDESPECKLE 3 gray, 4096 x 4096", "OpenCV medianBlur", 1.25, despeckle<3>};
const Comparison specks3{"TOVDESPECKLE 3 gray, threshold 20, 4096 x 4096", "OpenCV medianBlur", 1.25,
                         despeckle<3, 20>};
const Comparison median5{"TOVDESPECKLE 5 gray, 4096 x 4096", "OpenCV medianBlur", 2.0, despeckle<5>};
// A limit of 0.25 allows our side a quarter of the peer's time, such as 10 ms against 40 ms.
const Comparison median7{"TOVDESPECKLE 7 gray, 4096 x 4096", "OpenCV medianBlur", 0.25, despeckle<7>};
const Comparison filterMedian7{"VEXFLT median 7 gray, 4096 x 4096", "TOVDESPECKLE 7", 1.5, filterMedian};

} // namespace
} // namespace qv::bench
