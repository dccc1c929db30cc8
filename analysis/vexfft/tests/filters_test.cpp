/*
 * Checks the filters by applying them to spectra whose elements are all the same, so that dividing
 * the result by that element shows the multiplier at each place. The multipliers are drawn as rows
 * of characters, which lets a test state the whole shape it expects. Small sizes keep the shapes
 * traceable by hand, and stored widths of 8 and 5 stand for the full and the half form of width 8.
 */
#include "analysis/vexfft/tests/spectra.h"
#include "testing/progress_log.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Picture = std::vector<std::string>;

// Both parts differ from 0 and from each other, so an error in either shows in the quotient.
// Doubled, 100 levels are 25600 fixed-point words, which still fit `int16_t`.
constexpr Number kElement{100, -50};

OwnedImage flatSpectrum(int stored, int height)
{
    return makeSpectrum(stored, height, [](int, int) { return kElement; });
}

/// What each element was multiplied by: '.' for 0, '#' for 1, 'D' for 2, else the digit of its tenths.
Picture gainsOf(const OwnedImage& spectrum)
{
    const size_t stored = Image(spectrum.get()).width() / 2;
    Picture picture(1);
    for (const Number element : elementsOf(spectrum)) {
        // A new row starts only when another element arrives, so no empty row is left at the end.
        if (picture.back().size() == stored)
            picture.emplace_back();
        const Number gain = element / kElement;
        EXPECT_NEAR(gain.imag(), 0, 1e-3);
        // The small addition lets a gain of 0.25 that came out slightly low still round up to 3. A
        // '+' stands for gains between 1 and 2; anything below 0 or above 2 makes `at` throw.
        picture.back() += std::string(".123456789#+++++++++D").at(std::lround(gain.real() * 10 + 0.01));
    }
    return picture;
}

Picture lowPassed(int stored, int height, uint16_t flags, double fx, double fy)
{
    const OwnedImage spectrum = flatSpectrum(stored, height);
    EXPECT_EQ(FFT2DLOPASS(spectrum.get(), flags, fx, fy, nullptr), IMG_OK);
    return gainsOf(spectrum);
}

/// The corners are given in elements of a spectrum of 8 x 4.
Picture spiked(int stored, uint16_t flags, RECT corners)
{
    const OwnedImage spectrum = flatSpectrum(stored, 4);
    // Turns element indices into frequencies: column 4 of 8 and row 2 of 4 are both 0.
    EXPECT_EQ(FFT2DSPIKECUT(spectrum.get(), flags, corners.left / 8.0 - 0.5, corners.top / 4.0 - 0.5,
                            corners.right / 8.0 - 0.5, corners.bottom / 4.0 - 0.5, nullptr),
              IMG_OK);
    return gainsOf(spectrum);
}

TEST(LowPass, HardShapes)
{
    // The sign of a frequency does not matter: 0.25 of 8 is 2 columns either side of column 4. A
    // percentage without a shape flag leaves the edge hard.
    EXPECT_EQ(lowPassed(8, 4, 30, -0.25, 0.5), (Picture{"........", "..#####.", "..#####.", "..#####."}));
    EXPECT_EQ(lowPassed(5, 4, 0x3000 | 50, 0.5, 0), (Picture{".....", ".....", ".####", "....."}));
    // An ellipse of 7 x 7 around element (4, 4). From the outermost row inwards its margins are 3,
    // 1, 0 and 0.
    EXPECT_EQ(lowPassed(8, 8, FFTF_ELLIPSE, 0.5, 0.5),
              (Picture{"........", "....#...", "..#####.", ".#######", ".#######", ".#######", "..#####.",
                       "....#..."}));
}

TEST(LowPass, SoftEdges)
{
    // 80 percent is cut to 50, which makes the edge 3 wide on a side of 7, with factors 0, 0.25,
    // 0.75 and 1. Rows and columns multiply: 0.75 * 0.75 is 0.56, shown as 6.
    EXPECT_EQ(lowPassed(8, 8, FFTF_HANNING | 80, 0.5, 0.5),
              (Picture{"........", "........", "..12321.", "..26862.", "..38#83.", "..26862.", "..12321.",
                       "........"}));
    // 30 percent of 7 gives an edge of 2. The row two inside the top fades over 4 steps to the
    // middle: 0, 0.15, 0.5, 0.85.
    EXPECT_EQ(lowPassed(8, 8, FFTF_HANNING | FFTF_ELLIPSE | 30, 0.5, 0.5),
              (Picture{"........", "........", "...141..", "..15951.", "..38#83.", "..15951.", "...141..",
                       "........"}));
}

TEST(HighPass, RemovesTheShapeButMaySpareTheMean)
{
    // A high pass does not boost, so that flag gives the plain result; the other keeps the element
    // at column 4, row 2.
    for (const uint16_t flags : {uint16_t{FFTF_BOOST}, FFTF_KEEPDC}) {
        const OwnedImage spectrum = flatSpectrum(8, 4);
        ProgressLog log;
        EXPECT_EQ(FFT2DHIPASS(spectrum.get(), flags, 0.125, 0.25, log.block()), IMG_OK);
        EXPECT_EQ(log.text(), "start 0..1 0 end");
        EXPECT_EQ(gainsOf(spectrum), (Picture{"########", "###...##",
                                              flags == FFTF_KEEPDC ? "###.#.##" : "###...##", "###...##"}));
    }
}

TEST(Spike, IsMirroredOnRequestAndAlwaysInTheHalfForm)
{
    EXPECT_EQ(spiked(8, 0, {1, 1, 2, 2}), (Picture{"########", "#..#####", "#..#####", "########"}));
    // Mirroring takes (x, y) to (8 - x, 4 - y). Of the four elements only (1, 1) has a partner
    // inside, at (7, 3).
    EXPECT_EQ(spiked(8, FFTF_SYMMETRIC | FFTF_BOOST, {0, 0, 1, 1}),
              (Picture{"DD######", "DD######", "########", "#######D"}));
    // Columns 6 and 7 are not stored; their mirrors, columns 2 and 1 of row 3, are changed
    // instead.
    EXPECT_EQ(spiked(5, 0, {6, 1, 7, 1}), (Picture{"#####", "#####", "#####", "#..##"}));
    EXPECT_EQ(spiked(5, 0, {1, 3, 2, 3}), (Picture{"#####", "#####", "#####", "#..##"}));
    // The mirror of row 0 would be row 4, which does not exist, so nothing changes.
    EXPECT_EQ(spiked(5, 0, {6, 0, 7, 0}), Picture(4, "#####"));
}

TEST(Spike, BoostingSaturatesInsteadOfChangingSign)
{
    const OwnedImage spectrum = makeSpectrum(2, 2, [](int, int) { return 200; });
    FFT2DSPIKECUT(spectrum.get(), FFTF_BOOST, -0.5, -0.5, 0, 0, nullptr);
    // 200 levels are 25600 words; doubled they pass the limit of 32767, which is 255.99 levels.
    EXPECT_NEAR(elementsOf(spectrum)[0].real(), isFixedPoint() ? 256 : 400, 0.01);
}

TEST(Filters, RefusalsAndCancelling)
{
    const OwnedImage spectrum = flatSpectrum(5, 8);
    EXPECT_EQ(FFT2DSPIKECUT(spectrum.get(), 0, 0.2, 0.2, -0.2, -0.2, nullptr), IMGERR_BADARG);
    EXPECT_EQ(FFT2DLOPASS(createImage(8, 8, IMT_GRAY).get(), 0, 0.2, 0.2, nullptr), IMGERR_BADTYPE);
    // 50 elements are 100 pixels, and neither 100 nor 98 is a power of two.
    EXPECT_EQ(FFT2DHIPASS(flatSpectrum(50, 8).get(), 0, 0.2, 0.2, nullptr), IMGERR_BADSIZE);

    ProgressLog log;
    log.answerAt(0, 2);
    EXPECT_EQ(FFT2DSPIKECUT(spectrum.get(), 0, -0.2, -0.4, 0.2, 0.2, log.block()), IMGERR_CANCELLED);
    EXPECT_EQ(log.text(), "start 0..3 0 end");
}

} // namespace
} // namespace qv::test
