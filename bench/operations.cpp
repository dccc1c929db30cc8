#include "bench/comparison.h"
#include "common/vexop.h"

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

const Comparison numberSum{"OPNUMBERARITH add, gray, 4096 x 4096", "OpenCV add", 1.5, withNumber};
const Comparison imageSum{"OPIMAGEARITH add, gray, 4096 x 4096", "OpenCV add", 1.5, withImage};

} // namespace
} // namespace qv::bench
