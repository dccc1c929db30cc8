/*
 * Times three image operations of the program against their OpenCV counterparts on 4096 x 4096
 * noise images. Each race function opens its images, clones the target's pixels so that both sides
 * begin with the same values without sharing that buffer, and hands two lambdas to the race. The
 * Comparison objects at the end tie each function to its labels and a number.
 */
#include "bench/comparison.h"
#include "common/vexop.h"

#include <opencv2/imgproc.hpp>

namespace qv::bench {
namespace {

constexpr int kSide = 4096;
constexpr std::array kThree{3.0, 3.0, 3.0};

void withNumber(Race& race)
{
    const OwnedImage image = noiseImage(IMT_GRAY, kSide);
    const OpenInstance target(image.get(), IMA_READWRITE);
    cv::Mat pixels = matrixOf(target).clone();
    race.run([&] { OPNUMBERARITH(target.id(), kThree.data(), OPA_ADD, nullptr); },
             [&] { cv::add(pixels, kThree[0], pixels); });
}

void withImage(Race& race)
{
    const OwnedImage image = noiseImage(IMT_GRAY, kSide);
    const OwnedImage other = noiseImage(IMT_GRAY, kSide);
    const OpenInstance target(image.get(), IMA_READWRITE);
    const OpenInstance second(other.get(), IMA_READ);
    cv::Mat pixels = matrixOf(target).clone();
    race.run([&] { OPIMAGEARITH(target.id(), second.id(), kThree.data(), OPA_ADD, nullptr); },
             [&] { cv::add(pixels, matrixOf(second), pixels); });
}

void toHsv(Race& race)
{
    const OwnedImage image = noiseImage(IMT_RGB, kSide);
    const OpenInstance target(image.get(), IMA_READWRITE);
    const cv::Mat colours = matrixOf(target).clone();
    // Declared outside the lambda, so that cvtColor allocates it once and finds it at the right
    // size if called again.
    cv::Mat hsv;
    race.run([&] { OPCMTRANSFORM(target.id(), CM_RGB, CM_HSV, nullptr); },
             [&] { cv::cvtColor(colours, hsv, cv::COLOR_RGB2HSV_FULL); });
}

const Comparison numberSum{"OPNUMBERARITH add, gray, 4096 x 4096", "OpenCV add", 1.5, withNumber};
const Comparison imageSum{"OPIMAGEARITH add, gray, 4096 x 4096", "OpenCV add", 1.5, withImage};
const Comparison hsv{"OPCMTRANSFORM RGB to HSV, 4096 x 4096", "OpenCV cvtColor", 12, toHsv};

} // namespace
} // namespace qv::bench
