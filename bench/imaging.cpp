#include "bench/comparison.h"
#include "imaging/tovconv/tovconv.h"

#include <opencv2/imgproc.hpp>

namespace qv::bench {
namespace {

constexpr int kSide = 4096;

void convertLinesToGray(Race& race)
{
    const OwnedImage image = noiseImage(IMT_RGB, kSide);
    const OpenInstance source(image.get(), IMA_READ);
    cv::Mat gray(kSide, kSide, CV_8UC1);
    race.run(
        [&] {
            for (int y = 0; y < kSide; ++y)
                TOVCHUNKSTOGRAY(gray.ptr(y), source.line<Rgb>(y).data(), kSide);
        },
        [&] { cv::cvtColor(matrixOf(source), gray, cv::COLOR_RGB2GRAY); });
}

const Comparison lines{"TOVCHUNKSTOGRAY, 4096 x 4096", "OpenCV cvtColor", 1.25, convertLinesToGray};

} // namespace
} // namespace qv::bench
