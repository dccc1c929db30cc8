/*
 * Checks the filters against plain formulas, then their errors, cancelling and kernel files.
 * expectFilters does the main work: it filters random noise inside an area, rebuilds each sample's
 * window from a copy taken before, and compares the result with a reference function. The windows
 * are clamped at the image's edge, not the area's, so the filters must read pixels outside the
 * area but leave them unchanged. Since exports leave a note of their failure behind, the tests
 * that provoke errors also collect it.
 */
#include "analysis/vexarz/area.h"
#include "common/vexflt.h"
#include "testing/faults.h"
#include "testing/images.h"
#include "testing/progress_log.h"
#include "testing/scratch.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

namespace qv::test {
namespace {

using Samples = std::vector<double>;
using Filter = std::function<Status(InstanceId)>;
using Kernel = Owned<FilterKernel*, FLTFREEKERNEL>;

// Widening to double lets one comparison serve the different pixel types. RGB gives three samples
// for each pixel, side by side.
Samples samplesOf(ImageId image)
{
    const auto widen = [](const auto& values) { return Samples(values.begin(), values.end()); };
    switch (Image(image).type()) {
    case IMT_RGB:
        return widen(bytesOf(image));
    case IMT_GRAY12:
        return widen(pixelsOf<uint16_t>(image));
    case IMT_FLOAT:
        return widen(pixelsOf<float>(image));
    default:
        return widen(pixelsOf<uint8_t>(image));
    }
}

/// Filters noise inside a triangle that spans two bands and touches the image's edge, and checks every
/// sample against `reference` of its window, listed row by row.
void expectFilters(PixelType type, int size, const Filter& filter,
                   const std::function<double(Samples)>& reference)
{
    // Bands are 128 lines high for these small windows, so 150 lines put a seam inside the
    // triangle.
    constexpr int kWidth = 21, kHeight = 150;
    const OwnedImage image = randomImage(type, kWidth, kHeight);
    const OwnedArea area = createArea(std::vector<ArzPoint>{{3, 0}, {20, 9}, {11, 146}});
    ARZSETHANDLE(image.get(), area.get());
    // The copy must be taken before filtering, because the filter overwrites its own source.
    const Samples before = samplesOf(image.get());
    ASSERT_EQ(filter(AreaInstance(image.get(), IMA_READWRITE).id()), IMG_OK);
    const Samples after = samplesOf(image.get());

    const int channels = type == IMT_RGB ? 3 : 1;
    const OpenInstance whole(image.get(), IMA_READ);
    LineRuns runs(whole, area.get());
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        // The index is split into column, row and channel: in RGB, sample 70 belongs to pixel 23,
        // which is column 2 of row 1, and to channel 1.
        const int x = i / channels % kWidth, y = i / channels / kWidth;
        Samples window;
        for (int n = 0; n < size * size; ++n) {
            // Clamping repeats the edge pixels as the filters do. The window is listed row by row,
            // so its centre has index size * size / 2.
            const int column = std::clamp(x + n % size - size / 2, 0, kWidth - 1);
            const int row = std::clamp(y + n / size - size / 2, 0, kHeight - 1);
            window.push_back(before[(row * kWidth + column) * channels + i % channels]);
        }
        // The runs give the columns of the area in this line with both ends included.
        const bool inside =
            std::ranges::any_of(runs.of(y), [x](ArzRun run) { return run.first <= x && x <= run.last; });
        double expected = inside ? reference(window) : before[i];
        // Stored integers saturate at black and white, while float results may leave the range.
        if (type != IMT_FLOAT)
            expected = std::clamp(expected, 0.0, type == IMT_GRAY12 ? 4095.0 : 255.0);
        // Rounding to an integer may move a value by half a step; the extra thousandth absorbs the
        // inexact arithmetic.
        ASSERT_NEAR(after[i], expected, type == IMT_FLOAT ? 0.001 : 0.501)
            << "type " << type << " at " << x << ", " << y;
    }
}

// Bilevel is missing here because the linear filters refuse it.
constexpr std::array kDeepTypes{IMT_GRAY, IMT_RGB, IMT_GRAY12, IMT_FLOAT};
constexpr std::array kOrderedTypes{IMT_BILEVEL, IMT_GRAY, IMT_RGB, IMT_GRAY12, IMT_FLOAT};

double meanOf(const Samples& window)
{
    return std::accumulate(window.begin(), window.end(), 0.0) / static_cast<double>(window.size());
}

// The centres of the windows are w[24], w[4] and w[12] for sizes 7, 3 and 5.
TEST(Filters, LinearOnesMatchTheirFormulas)
{
    const Kernel laplace(FLTLOADKERNEL("laplace.5x5"));
    ASSERT_TRUE(laplace);
    for (const PixelType type : kDeepTypes) {
        expectFilters(
            type, 7, [](InstanceId i) { return FLTLOPASS(i, 7, 40, nullptr); },
            [](const Samples& w) { return 0.6 * w[24] + 0.4 * meanOf(w); });
        expectFilters(
            type, 3, [](InstanceId i) { return FLTHIPASS(i, 3, 100, nullptr); },
            [](const Samples& w) { return 2 * w[4] - meanOf(w); });
        expectFilters(
            type, 5, [&](InstanceId i) { return FLTCONVOLVE(i, laplace.get(), nullptr); },
            [](const Samples& w) { return 25 * (w[12] - meanOf(w)) / 3; });
    }
}

// The windows have w[0] to w[2] above, w[3] to w[5] in the middle and w[6] to w[8] below, so the
// two arguments are the slopes to the right and downward.
TEST(Filters, EdgesMatchTheirFormulas)
{
    for (const PixelType type : kOrderedTypes) {
        expectFilters(
            type, 3, [](InstanceId i) { return FLTSOBEL(i, nullptr); },
            [](const Samples& w) {
                return std::hypot(w[2] + 2 * w[5] + w[8] - w[0] - 2 * w[3] - w[6],
                                  w[6] + 2 * w[7] + w[8] - w[0] - 2 * w[1] - w[2]);
            });
        expectFilters(
            type, 3, [](InstanceId i) { return FLTROBERTS(i, nullptr); },
            [](const Samples& w) { return std::hypot(w[4] - w[8], w[5] - w[7]); });
    }

    const OwnedImage brighterUpward = makeImage<uint16_t>(IMT_GRAY12, 1, {30, 20, 20, 20});
    FLTPHASE(OpenInstance(brighterUpward.get(), IMA_READWRITE).id(), nullptr);
    // Rows 0 and 1 have darker pixels below than above, so the downward slope is negative and the
    // angle is three quarters of a turn: 0.75 * 4095 = 3071.25, stored as 3071. The lower two rows
    // are flat and give 0.
    EXPECT_EQ(samplesOf(brighterUpward.get()), (Samples{3071, 3071, 0, 0}));
}

TEST(Filters, MedianAndMorphologyPickFromTheirWindows)
{
    // Eroding by a row and then a column takes the minimum of the full 3x3 window, which also
    // shows that listed elements are combined.
    const int16_t square[] = {MORPHO_3x1ROW, MORPHO_1x3COLUMN};
    const int16_t cross = MORPHO_3x3CROSS;
    for (const PixelType type : kOrderedTypes) {
        for (const int16_t size : {3, 5, 7}) {
            expectFilters(
                type, size, [&](InstanceId i) { return FLTMEDIAN(i, size, 0, 0, nullptr); },
                [](Samples w) {
                    // The window is taken by value because sorting changes it; with an odd number
                    // of samples the middle one is the median.
                    std::ranges::sort(w);
                    return w[w.size() / 2];
                });
        }
        expectFilters(
            type, 3, [&](InstanceId i) { return FLTERODE(i, square, 2, nullptr); },
            [](const Samples& w) { return std::ranges::min(w); });
        expectFilters(
            type, 3, [&](InstanceId i) { return FLTDILATE(i, &cross, 1, nullptr); },
            [](const Samples& w) {
                // The cross leaves out the four corners of the window.
                return std::max({w[1], w[3], w[4], w[5], w[7]});
            });
    }
}

// The 2x2 element has no centre, so a missing mirror step would show as a shifted block.
TEST(Filters, OpeningAndClosingRemoveSpecksAndShiftNothing)
{
    const int16_t element = MORPHO_2x2SQUARE;
    const auto inBlock = [](int x, int y) { return x >= 2 && x <= 3 && y >= 2 && y <= 3; };
    for (const bool opening : {true, false}) {
        const auto picture = [&](bool speck) {
            return makeImage<uint8_t>(IMT_GRAY, 9, 7, [&](int x, int y) {
                // For opening, block and speck are bright on dark; for closing, the comparison
                // swaps the two levels. The block just holds the element and survives, while the
                // single-pixel speck cannot.
                return (inBlock(x, y) || (speck && x == 6 && y == 4)) == opening ? 200 : 10;
            });
        };
        const OwnedImage image = picture(true);
        (opening ? FLTOPEN : FLTCLOSE)(OpenInstance(image.get(), IMA_READWRITE).id(), &element, 1, nullptr);
        // Comparing with a picture drawn without the speck checks both that it is gone and that
        // the block stayed in place.
        EXPECT_EQ(bytesOf(image.get()), bytesOf(picture(false).get()));
    }
}

// A refused call must leave the pixels unchanged and its status in the failure note.
TEST(Filters, WhatIsNotSupportedIsAnErrorAndIsNoted)
{
    // No shape belongs to this code, so the list is refused.
    const int16_t noElement = 5;
    const std::tuple<PixelType, Filter, Status> cases[] = {
        {IMT_GRAY, [](InstanceId i) { return FLTMEDIAN(i, 4, 0, 0, nullptr); }, IMGERR_BADARG},
        {IMT_GRAY, [](InstanceId i) { return FLTLOPASS(i, 3, 110, nullptr); }, IMGERR_BADARG},
        {IMT_GRAY, [&](InstanceId i) { return FLTERODE(i, &noElement, 1, nullptr); }, IMGERR_BADARG},
        {IMT_GRAY, [](InstanceId i) { return FLTEXTRACTBKGND(i, 1, -1, nullptr).status(); }, IMGERR_BADARG},
        {IMT_GRAY, [](InstanceId i) { return FLTTHIN(i, 128, 0, -1, nullptr); }, IMGERR_BADARG},
        {IMT_BILEVEL, [](InstanceId i) { return FLTLOPASS(i, 3, 100, nullptr); }, IMGERR_BADTYPE},
        {IMT_PALETTE, [](InstanceId i) { return FLTMEDIAN(i, 3, 0, 0, nullptr); }, IMGERR_BADTYPE},
        {IMT_GRAY, [](InstanceId) { return FLTSOBEL(InstanceId{}, nullptr); }, IMGERR_BADIMAGE},
    };
    for (const auto& [type, filter, expected] : cases) {
        const OwnedImage image = randomImage(type, 5, 5);
        const std::vector<uint8_t> before = bytesOf(image.get());
        // The last case ignores the instance it is given and passes an empty one instead.
        EXPECT_EQ(filter(OpenInstance(image.get(), IMA_READWRITE).id()), expected);
        EXPECT_EQ(bytesOf(image.get()), before);
        EXPECT_EQ(FLTTAKEFAILURE(), expected);
        // Taking the note clears it, so a second call reports success.
        EXPECT_EQ(FLTTAKEFAILURE(), IMG_OK);
    }
}

// Cancels the filters that create images at one progress step after another, until a run gets
// through.
TEST(Filters, ACancelLeavesNoNewImage)
{
    // With 300 lines the background filter goes through three bands, so it can be cancelled
    // between them as well as at the start.
    const OwnedImage image = randomImage(IMT_GRAY, 20, 300);
    const OpenInstance source(image.get(), IMA_READ);
    for (const bool watershed : {false, true}) {
        const int steps = failEach(Fault::ProgressStep, [&](Failure& failure) {
            ProgressLog log;
            const ImageId result = failure.during([&] {
                return watershed ? FLTWATERSHED(source.id(), 50, 2, log.block())
                                 : FLTEXTRACTBKGND(source.id(), 1, 7, log.block());
            });
            // Takes ownership, so the image of the uncancelled run is released.
            const OwnedImage made(result);
            EXPECT_EQ(result.status(), failure.happened() ? IMGERR_CANCELLED : IMG_OK);
        });
        // More than one step shows that cancelling was also tried after work had begun.
        EXPECT_GT(steps, 1);
    }
    // Clears the note that the cancelled runs left, so that a later test does not find it.
    FLTTAKEFAILURE();
}

// Covers the search for a kernel by name, the checks on its text and one convolution with a loaded
// kernel.
TEST(KernelFiles, ShippedOnesAreFoundAndBadOnesRefused)
{
    // The names include upper case and a path in the current directory, which falls back to the
    // shipped kernels.
    for (const char* name :
         {"unsharp.3x3", "unsharp.5x5", "UNSHARP.7X7", "laplace.3x3", "laplace.7x7", ".\\sculpt.3x3"})
        EXPECT_TRUE(Kernel(FLTLOADKERNEL(name))) << name;

    const ScratchDirectory scratch;
    // A full path is taken literally, so a shipped name in the empty directory is not found.
    EXPECT_FALSE(Kernel(FLTLOADKERNEL((scratch / "sculpt.3x3").c_str())));
    // In order: no text, one weight too few, one too many, an even width, a zero divisor, a weight
    // that is not finite, sides beyond the limit and a number with a letter behind it.
    for (const char* text : {"", "3 1 1 0 1 1", "3 1 1 0 1 1 1 1", "2 1 1 0 1 1", "1 1 0 0 1", "1 1 1 0 nan",
                             "1e9 1e9 1 0", "1 1 1 0 1x"})
        EXPECT_FALSE(Kernel(FLTLOADKERNEL(scratch.write("k", text).c_str()))) << text;

    // The text also tries a comment, a Windows line end and a number without a leading zero.
    const Kernel shift(FLTLOADKERNEL(scratch.write("k", "3 1 2 .25 # size\r\n0 0 1").c_str()));
    const OwnedImage image = makeImage<uint8_t>(IMT_GRAY, 3, {0, 100, 200});
    FLTCONVOLVE(OpenInstance(image.get(), IMA_READWRITE).id(), shift.get(), nullptr);
    // The weight on the right takes half the right neighbour, and the bias adds 0.25 * 255 =
    // 63.75: 50 + 63.75 rounds to 114 and 100 + 63.75 to 164. The last pixel has no neighbour
    // there, so its own 200 repeats.
    EXPECT_EQ(samplesOf(image.get()), (Samples{114, 164, 164}));
}

} // namespace
} // namespace qv::test
