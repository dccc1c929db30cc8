/*
 * Checks how spectra are turned into pictures and how picture coordinates are converted to
 * frequencies and back. The picture tests build small spectra of known elements, or transform a
 * random image, and compare pixels; where fixed and floating point calculate differently, both
 * expectations stand side by side. The coordinate tests need no image at all.
 */
#include "analysis/vexfft/tests/spectra.h"
#include "testing/progress_log.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

template <class Pixel>
Pixel shown(Number element, PixelType type, uint16_t flags, double scale = 1)
{
    // The elements are all equal, so one pixel tells the result, whatever its place.
    const OwnedImage spectrum = makeSpectrum(2, 2, [&](int, int) { return element; });
    return pixelsOf<Pixel>(OwnedImage(FFT2DSPECTRUM(spectrum.get(), type, flags, scale, nullptr)).get())
        .at(0);
}

TEST(Display, Magnitudes)
{
    // Floating point gives the true magnitude, 5 times 10. The fixed-point value equals the sum of
    // the absolute parts, 3 + 4, times 10.
    EXPECT_EQ(shown<uint8_t>({3, -4}, IMT_GRAY, 0, 10), isFixedPoint() ? 70 : 50);
    EXPECT_EQ(shown<uint8_t>(200, IMT_GRAY, 0, 10), 255);
    EXPECT_EQ(shown<uint16_t>(200, IMT_GRAY12, 0, 100), 4095);
    EXPECT_EQ(shown<uint16_t>(10, IMT_GRAY12, 0, 100), isFixedPoint() ? 255 : 1000);
    // 10 ln 801, or 5 and 10 times ln 10001.
    EXPECT_EQ(shown<uint8_t>(100, IMT_GRAY, FFTS_LOG, 10), isFixedPoint() ? 66 : 46);
    // The three logarithms come to about 66.9, 46.1 and 92.1, and the fraction is dropped, so 66.9
    // shows as 66.
    EXPECT_EQ(shown<uint8_t>(100, IMT_GRAY, FFTS_LOG | 2, 10), isFixedPoint() ? 66 : 92);
}

TEST(Display, Phases)
{
    // Signed zeros are the trap here: `atan2(0, -0.0)` is half a turn, but an element of zero has
    // to show phase 0.
    EXPECT_EQ(shown<uint8_t>({-0.0, 0}, IMT_GRAY, FFTS_PHASE), 0);
    // This one sits on the other side of the cut, where `atan2` gives minus half a turn; it must
    // still land in the middle of the range.
    EXPECT_EQ(shown<uint8_t>({-1, -0.0}, IMT_GRAY, FFTS_PHASE), 127);
    // With both flags set, the phase wins over the logarithm.
    EXPECT_EQ(shown<uint16_t>(-1, IMT_GRAY12, FFTS_PHASE | FFTS_LOG), 2047);
    EXPECT_EQ(shown<uint8_t>({2, -1}, IMT_GRAY, FFTS_PHASE), isFixedPoint() ? 238 : 237);
    EXPECT_FLOAT_EQ(shown<float>({0, -1}, IMT_FLOAT, FFTS_PHASE), 1.5 * M_PI);
}

TEST(Display, AHalfSpectrumLooksLikeTheFullOne)
{
    const OwnedImage image = randomImage(IMT_GRAY, 16, 8);
    for (const uint16_t flags : {FFTS_LOG, FFTS_PHASE}) {
        const OwnedImage full(FFT2DSPECTRUM(spectrumOf(image, false).get(), IMT_FLOAT, flags, 9, nullptr));
        const OwnedImage half(FFT2DSPECTRUM(spectrumOf(image, true).get(), IMT_FLOAT, flags, 9, nullptr));
        const std::vector<float> expected = pixelsOf<float>(full.get());
        const std::vector<float> actual = pixelsOf<float>(half.get());
        // 16 x 8 pixels: the half form is drawn at full width too.
        ASSERT_EQ(actual.size(), 128U);
        for (size_t i = 0; i < actual.size(); ++i)
            ASSERT_NEAR(actual[i], expected[i], 1e-5) << i;
        // For phases the range of the picture ends at a full turn, whatever the pixels hold; for
        // logarithms it ends at the largest pixel.
        EXPECT_EQ(Image(half.get()).range().maximum,
                  flags == FFTS_PHASE ? 6.2831852 : std::ranges::max(actual));
    }
}

TEST(Display, ACancelStillMirrorsWhatWasDrawn)
{
    const OwnedImage spectrum = makeSpectrum(3, 2, [](int, int) { return Number(1, 2); });
    const OwnedImage picture = createImage(4, 2, IMT_GRAY);
    const OpenInstance target(picture.get(), IMA_READWRITE);
    ProgressLog log;
    log.answerAt(0, 1);
    EXPECT_EQ(FFT2DSPECTRUMINST(spectrum.get(), target.id(), FFTS_PHASE, 1, log.block()), IMGERR_CANCELLED);
    EXPECT_EQ(log.text(), "start 0..2 0 end");
    // The first row is complete, right half included, with 211 for the conjugate elements. The
    // second row was not reached and keeps its zeros.
    EXPECT_EQ(bytesOf(picture.get()), (std::vector<uint8_t>{45, 45, 211, 211, 0, 0, 0, 0}));
}

TEST(Display, Refusals)
{
    // Three stored elements make six pixels in a row, which is the half form of width 4. A picture
    // of 3 columns is therefore one too narrow.
    const OwnedImage spectrum = makeSpectrum(3, 2, [](int, int) { return 0; });
    const OwnedImage narrow = createImage(3, 2, IMT_GRAY);
    const OpenInstance target(narrow.get(), IMA_READWRITE);
    EXPECT_EQ(FFT2DSPECTRUM(spectrum.get(), IMT_PALETTE, 0, 1, nullptr).status(), IMGERR_BADTYPE);
    EXPECT_EQ(FFT2DSPECTRUM(narrow.get(), IMT_GRAY, 0, 1, nullptr).status(), IMGERR_BADIMAGE);
    EXPECT_EQ(FFT2DSPECTRUMINST(narrow.get(), target.id(), 0, 1, nullptr), IMGERR_BADARG);
    EXPECT_EQ(FFT2DSPECTRUMINST(spectrum.get(), target.id(), 0, 1, nullptr), IMGERR_TOOSMALL);
}

TEST(Coordinates, FrequenciesAreClampedToThePicture)
{
    double fx = 0;
    double fy = 0;
    POINT point;
    // Column -3 is taken as 0, which is -0.5; row 127 gives 127 / 128 - 0.5.
    FFTCOORDTOFREQ(256, 128, -3, 127, &fx, &fy);
    EXPECT_EQ(std::pair(fx, fy), std::pair(-0.5, 0.4921875));
    // 0.6 would be column 281 and is held at the last one, 255.
    FFTFREQTOCOORD(256, 128, 0.6, 0, &point.x, &point.y);
    EXPECT_EQ(point, (POINT{255, 64}));
    EXPECT_EQ(FFTCOORDTOFREQ(0, 128, 0, 0, &fx, &fy), IMGERR_BADARG);
    EXPECT_EQ(FFTFREQTOCOORD(256, -1, 0, 0, &point.x, &point.y), IMGERR_BADARG);
}

TEST(Coordinates, PolarFormRunsAnticlockwiseFromTheRight)
{
    // A distance of 0.25 is 64 pixels from the centre at (128, 128). At 45 degrees both offsets
    // are 45.25, and rows count downwards, so the point is (173, 83).
    const std::vector<std::pair<double, POINT>> quarterOut{{0, {192, 128}},  {45, {173, 83}},
                                                           {90, {128, 64}},  {180, {64, 128}},
                                                           {225, {83, 173}}, {270, {128, 192}}};
    double distance = 0;
    double angle = 0;
    POINT point;
    for (const auto& [degrees, expected] : quarterOut) {
        EXPECT_EQ(FFTPOLARTOCOORD(256, 256, 0.25, degrees, &point.x, &point.y), IMG_OK);
        EXPECT_EQ(point, expected);
        FFTCOORDTOPOLAR(256, 256, point.x, point.y, &distance, &angle);
        // Rounding to whole pixels costs some distance: 45 across and 45 up is 63.6 pixels, or
        // 0.2486.
        EXPECT_NEAR(distance, 0.25, 0.002);
        EXPECT_NEAR(angle, degrees, 1e-4);
    }
    // Unlike the frequencies, polar coordinates outside the picture are refused, not clamped.
    EXPECT_EQ(FFTCOORDTOPOLAR(256, 256, 256, 0, &distance, &angle), IMGERR_BADARG);
    for (const double outside : {-0.1, 0.5, 256.0})
        EXPECT_EQ(FFTPOLARTOCOORD(256, 256, outside, 0, &point.x, &point.y), IMGERR_BADARG);
}

} // namespace
} // namespace qv::test
