/*
 * Checks the reduction of images to a limited run of palette entries: which colours are chosen,
 * where they and white are placed, which entry each pixel gets and what progress is reported.
 * Small images with hand-picked pixels pin down exact palettes and indices, while random images of
 * several types are held only to an error bound. Results are mostly converted back to RGB, so that
 * they can be compared with the source whatever its type.
 */
#include "common/palettes.h"
#include "imaging/tovconv/tovconv.h"
#include "testing/images.h"
#include "testing/progress_log.h"

#include <gtest/gtest.h>
#include <set>

namespace qv::test {
namespace {

OwnedImage reduced(const OwnedImage& image, int first, int count, const ProgressBlock* progress = nullptr)
{
    // The temporary instance lives until the end of the full expression, so it stays open
    // throughout the reduction.
    return OwnedImage(TOVCOLORREDUCE(OpenInstance(image.get(), IMA_READ).id(), first, count, progress));
}

std::vector<Rgb> coloursOf(const OwnedImage& image)
{
    return pixelsOf<Rgb>(
        OwnedImage(TOVCONVERT(OpenInstance(image.get(), IMA_READ).id(), IMT_RGB, nullptr)).get());
}

TEST(ColourReduction, PlacesFewColoursInOrderWithWhiteBesideTheRun)
{
    // Each channel spans 24 values, so that every value has a level of its own.
    const std::vector<Rgb> pixels{{33, 10, 10}, {10, 33, 10}, {10, 10, 33}, {33, 10, 10}};
    const OwnedImage image = makeImage(IMT_RGB, 4, pixels);
    // White goes right behind the run, at 10 + 8 = 18. A run that ends with the palette, 250 + 6 =
    // 256, has it just before, at 249, and a run of all 256 entries leaves no room for it.
    for (const auto& [first, count, white] : {std::tuple{10, 8, 18}, {250, 6, 249}, {0, 256, -1}}) {
        ProgressLog log;
        const OwnedImage result = reduced(image, first, count, log.block());
        Palette768 expected{};
        // The chosen colours come in ascending order of their cells, with red weighing most, which
        // here is the reverse of the order of the pixels. The fourth pixel repeats the first and
        // adds no entry.
        std::reverse_copy(pixels.begin(), pixels.begin() + 3, expected.begin() + first);
        if (white >= 0)
            expected[white] = rgbOf(255);
        EXPECT_EQ(Image(result.get()).palette(), expected);
        EXPECT_EQ(coloursOf(result), pixels);
        EXPECT_EQ(log.text(), "start 0..579 0 1 2 26 50 74 98 122 146 170 578 end");
    }
}

TEST(ColourReduction, CutsAtTheMedianAndKeepsEachBoxsFullestCell)
{
    std::vector<uint8_t> grays(24);
    std::ranges::copy_n(kIdentityLut.begin(), 24, grays.begin());
    // These four grays now occur twice and the others once, 28 pixels in all. Cuts at the median
    // leave 0 to 5, 6 to 11, 12 to 17 and 18 to 23 with seven pixels each, and the doubled gray is
    // the fullest cell of its box.
    grays.insert(grays.end(), {2, 9, 14, 21});
    const OwnedImage result = reduced(makeImage(IMT_GRAY, 28, grays), 0, 4);
    const Palette768 palette = Image(result.get()).palette();
    EXPECT_EQ(std::vector(palette.begin(), palette.begin() + 4),
              (std::vector{rgbOf(2), rgbOf(9), rgbOf(14), rgbOf(21)}));
    EXPECT_EQ(pixelsOf<uint8_t>(result.get()),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2,
                                    2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 0, 1, 2, 3}));
}

TEST(ColourReduction, UsesAllSlotsAndStaysCloseForEveryType)
{
    for (const PixelType type : {IMT_GRAY, IMT_PALETTE, IMT_RGB, IMT_GRAY12, IMT_FLOAT}) {
        const OwnedImage image = randomImage(type, 61, 47);
        const OwnedImage result = reduced(image, 16, 128);
        const std::vector<Rgb> before = coloursOf(image);
        const std::vector<Rgb> after = coloursOf(result);
        double error = 0;
        for (size_t i = 0; i < before.size(); ++i)
            error += squaredDistance(before[i], after.at(i));
        // The bound is on the mean squared distance, so it allows a root mean square error of just
        // under 35.
        EXPECT_LT(error / before.size(), 35 * 35) << type;

        const std::vector<uint8_t> indices = pixelsOf<uint8_t>(result.get());
        const std::set<int> slots(indices.begin(), indices.end());
        EXPECT_EQ(*slots.begin(), 16);
        // Only the RGB image has to fill the whole run, whose last entry is 16 + 128 - 1 = 143.
        EXPECT_TRUE(type != IMT_RGB || (slots.size() == 128 && *slots.rbegin() == 143));
    }
}

TEST(ColourReduction, GivesAPixelBeyondTheWavesTheNearestColour)
{
    // Four heavy colours near black take the slots, and the lone bright pixel lies over 24 cells from them.
    const std::array<Rgb, 4> heavy{{{0, 0, 0}, {0, 0, 3}, {0, 3, 0}, {4, 0, 0}}};
    const OwnedImage image =
        makeImage<Rgb>(IMT_RGB, 81, 1, [&](int x, int) { return x == 80 ? rgbOf(23) : heavy[x % 4]; });
    // Seen from (23, 23, 23), the squared distance to (4, 0, 0) is 361 + 529 + 529 = 1419, against
    // 1458 for the two colours with a 3 and 1587 for black.
    EXPECT_EQ(coloursOf(reduced(image, 0, 4)).back(), (Rgb{4, 0, 0}));
}

TEST(ColourReduction, KeepsTheStepsOfATallImageWithin16Bits)
{
    ProgressLog log;
    EXPECT_TRUE(reduced(createImage(1, 11000, IMT_GRAY), 0, 4, log.block()));
    EXPECT_TRUE(log.text().starts_with("start 0..16788 "));
    // A step beyond 32767 would turn negative in a signed 16-bit number, so no minus sign may
    // appear in the log.
    EXPECT_EQ(log.text().find('-'), std::string::npos);
}

TEST(ColourReduction, MakesBilevelPixelsTheFirstTwoEntries)
{
    // The instance below covers only pixels 6 to 9, which are 0, 1, 1, 0. The run asked for, 8
    // entries from 50, has no effect on a bilevel source: black and white take entries 0 and 1,
    // and no progress is reported.
    const OwnedImage image = makeImage<uint8_t>(IMT_BILEVEL, 10, {1, 1, 1, 1, 1, 1, 0, 1, 1, 0});
    ProgressLog log;
    const OwnedImage result(
        TOVCOLORREDUCE(OpenInstance(image.get(), IMA_READ, {6, 0, 9, 0}).id(), 50, 8, log.block()));
    EXPECT_EQ(pixelsOf<uint8_t>(result.get()), (std::vector<uint8_t>{0, 1, 1, 0}));
    EXPECT_EQ(Image(result.get()).palette(), (Palette768{Rgb{}, rgbOf(255)}));
    EXPECT_EQ(log.text(), "");
}

} // namespace
} // namespace qv::test
