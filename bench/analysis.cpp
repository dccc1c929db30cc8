/*
 * Races the Fourier transform and the histogram against FFTW and OpenCV. Each contest prepares its
 * image, opens it and hands two lambdas to `Race::run`, so that only the work inside the lambdas
 * is timed. Both sides start from the same pixels, which `matrixOf` shares with the peer. The
 * constants at the end register the contests when they are constructed, before `main` runs.
 */
#include "analysis/vexfft/vexfft.h"
#include "analysis/vexhst/vexhst.h"
#include "bench/comparison.h"

#include <fftw3.h>
#include <opencv2/imgproc.hpp>

namespace qv::bench {
namespace {

void transformForward(Race& race)
{
    constexpr int kSide = 1024;
    const OwnedImage image = noiseImage(IMT_GRAY, kSide);
    const OpenInstance source(image.get(), IMA_READ);

    cv::Mat floats(kSide, kSide, CV_32FC1);
    // A real transform's spectrum is symmetric, so FFTW stores only 1024 / 2 + 1 = 513 columns of
    // each row.
    cv::Mat spectrum(kSide, kSide / 2 + 1, CV_32FC2);
    const Owned<fftwf_plan, fftwf_destroy_plan> plan(fftwf_plan_dft_r2c_2d(
        kSide, kSide, floats.ptr<float>(), spectrum.ptr<fftwf_complex>(), FFTW_MEASURE));
    // Planning with FFTW_MEASURE overwrites both arrays, so the pixels may be filled in only after
    // the plan exists.
    matrixOf(source).convertTo(floats, CV_32F);
    race.run([&] { IMDESTROY(FFT2DFORWARD(source.id(), 1, nullptr)); }, [&] { fftwf_execute(plan.get()); });
}

constexpr int kSide = 4096;
constexpr int kLevels = 256;

void countLevelsOf(Race& race, const OwnedImage& image)
{
    const OpenInstance source(image.get(), IMA_READ);
    std::array<int32_t, kLevels> bins{};
    cv::Mat peerBins;
    race.run([&] { HSTHISTOGRAM(source.id(), bins.data(), kLevels, HSTRGB_RGB); },
             [&] {
                 // The upper bound of the range is exclusive: 256 is needed for level 255 to be
                 // counted.
                 cv::calcHist(std::vector{matrixOf(source)}, {0}, {}, peerBins, {kLevels}, {0, kLevels});
             });
}

void countLevels(Race& race)
{
    countLevelsOf(race, noiseImage(IMT_GRAY, kSide));
}

/// Neighbours that repeat a level, as in most photographs: noise of 64 x 64 enlarged by cubic interpolation.
void countSmoothLevels(Race& race)
{
    constexpr int kNoiseSide = 64;
    const OwnedImage noise = noiseImage(IMT_GRAY, kNoiseSide);
    const OwnedImage image = createImage(kSide, kSide, IMT_GRAY);
    cv::resize(matrixOf(OpenInstance(noise.get(), IMA_READ)),
               matrixOf(OpenInstance(image.get(), IMA_READWRITE)), {kSide, kSide}, 0, 0, cv::INTER_CUBIC);
    countLevelsOf(race, image);
}

const Comparison forward{"FFT2DFORWARD, half form, 1024 x 1024", "FFTW, measured plan", 1.1,
                         transformForward};
const Comparison histogram{"HSTHISTOGRAM, noise, 4096 x 4096", "OpenCV calcHist", 1.0, countLevels};
const Comparison smoothHistogram{"HSTHISTOGRAM, smooth, 4096 x 4096", "OpenCV calcHist", 0.85,
                                 countSmoothLevels};

} // namespace
} // namespace qv::bench
