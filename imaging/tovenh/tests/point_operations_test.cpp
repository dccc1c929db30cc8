/*
 * Tests inverting, posterizing, pixelizing and merging on each type of pixel. The fixture opens an
 * area of a random image and keeps its samples and palette as they were; a test applies the
 * expected change to that copy, runs the real operation and compares the two. The point operations
 * and pixelizing are asked for red and blue only, so green has to come through unchanged. Separate
 * tests cover the merge modes and large values.
 */
#include "common/palettes.h"
#include "imaging/tovenh/tests/grid.h"
#include "imaging/tovenh/tovenh.h"

#include <cmath>

namespace qv::test {
namespace {

// Measures 42 by 7 pixels. In a bilevel image it starts and ends inside a byte, at bits 3 and 4,
// and blocks of 4 by 3 leave two columns and one line over.
constexpr RECT kArea{3, 1, 44, 7};

class EveryType : public ::testing::TestWithParam<PixelType> {
protected:
    /// Checks that the area's red and blue, or all it has, went through `map` as bytes.
    void expectMapped(const std::function<int(int)>& map)
    {
        const int scale = GetParam() == IMT_GRAY12 ? 16 : 1;
        // The expected change goes into the palette and the grid stays as taken, so the comparison
        // below also catches altered indexes.
        if (GetParam() == IMT_PALETTE) {
            for (Rgb& entry : palette)
                entry = {static_cast<uint8_t>(map(entry.red)), entry.green,
                         static_cast<uint8_t>(map(entry.blue))};
        } else {
            grid.forEach(kArea, [&](int x, int y, int channel) {
                // Only RGB images have a channel 1, so for the other types this skips nothing.
                if (channel != 1)
                    grid.at(x, y, channel) = map(grid.at(x, y, channel) / scale) * scale;
            });
        }
        EXPECT_EQ(Grid(image).samples, grid.samples);
        EXPECT_EQ(Image(image.get()).palette(), palette);
    }

    double meanOf(const RECT& block, int channel)
    {
        std::array<double, 3> sums{};
        grid.forEach(block, [&](int x, int y, int each) {
            const int value = grid.at(x, y, each);
            if (GetParam() == IMT_PALETTE)
                sums = {sums[0] + palette[value].red, sums[1] + palette[value].green,
                        sums[2] + palette[value].blue};
            else
                sums[each] += value;
        });
        const auto mean = [&](int each) {
            return sums[each] / (inclusiveWidth(block) * inclusiveHeight(block));
        };
        // The casts cut each mean to a whole number before the nearest entry is looked up, as
        // integer division does.
        if (GetParam() == IMT_PALETTE)
            return nearestIndex(palette, {uint8_t(mean(0)), uint8_t(mean(1)), uint8_t(mean(2))});
        // Bilevel samples read as 0 or 255, so a mean of exactly 127.5 is a tie and gives black.
        return GetParam() == IMT_BILEVEL ? (mean(0) > 127.5 ? 255 : 0) : std::floor(mean(channel));
    }

    // Members are set up in this order: the instance and the copies need the image, and the copies
    // are complete before a test changes anything.
    OwnedImage image = randomImage(GetParam(), 51, 9);
    OpenInstance target = opened(image, kArea);
    Grid grid{image};
    Palette768 palette = Image(image.get()).palette();
};

TEST_P(EveryType, Inverts)
{
    // Any value but 0 selects a channel, hence the 7.
    EXPECT_EQ(TOVINVERT(target.id(), 1, 0, 7, nullptr), IMG_OK);
    expectMapped([](int value) { return 255 - value; });
}

TEST_P(EveryType, Posterizes)
{
    EXPECT_EQ(TOVPOSTERIZE(target.id(), 1, 0, 7, 3, nullptr), IMG_OK);
    // The index is the value's top three bits, repeated downward in the result: 5 is 101 and gives
    // 10110110, or 0xB6.
    expectMapped(
        [](int value) { return std::array{0, 0x24, 0x49, 0x6D, 0x92, 0xB6, 0xDB, 0xFF}[value / 32]; });
}

TEST_P(EveryType, PixelizesWithSmallerBlocksAtTheEdges)
{
    // A second copy takes the results, so that `meanOf` keeps reading the original samples.
    Grid expected = grid;
    grid.forEach(kArea, [&](int x, int y, int channel) {
        // Blocks are counted from the area's corner, not the image's. Column 44 belongs to the
        // block from 43, which the overlap below cuts from 43..46 to 43..44.
        const int left = x - (x - kArea.left) % 4;
        const int top = y - (y - kArea.top) % 3;
        if (channel != 1)
            expected.at(x, y, channel) = meanOf(
                inclusiveOverlap(makeRect(left, top, left + 3, top + 2), kArea).value_or(RECT{}), channel);
    });
    EXPECT_EQ(TOVPIXELIZE(target.id(), 1, 0, 1, 4, 3, nullptr), IMG_OK);
    EXPECT_EQ(Grid(image).samples, expected.samples);
}

TEST_P(EveryType, MergeCopiesWhatBothRectanglesCover)
{
    const OwnedImage other = randomImage(GetParam(), 70, 6, 2);
    Grid source(other);
    // The target is 42 by 7 and the source 64 by 4, so 42 by 4 pixels are copied. The corners at
    // (3, 1) and (6, 2) give the shift of 3 and 1.
    grid.forEach({3, 1, 44, 4}, [&](int x, int y, int channel) {
        grid.at(x, y, channel) = source.at(x + 3, y + 1, channel);
    });
    EXPECT_EQ(TOVMERGE(target.id(), opened(other, {6, 2, 69, 5}).id(), MERGE_COPY, nullptr), IMG_OK);
    EXPECT_EQ(Grid(image).samples, grid.samples);
}

INSTANTIATE_TEST_SUITE_P(Of, EveryType, ::testing::ValuesIn(kAllPixelTypes));

TEST(Merge, FollowsItsTruthTablesWithinThePixelsBits)
{
    using Samples = std::vector<double>;
    for (const auto& [type, white] :
         {std::pair{IMT_BILEVEL, 255.0}, {IMT_GRAY, 255.0}, {IMT_GRAY12, 4095.0}}) {
        const auto imageOf = [type = type](const Samples& samples) {
            const auto at = [&](int x, int) { return samples[x]; };
            return type == IMT_GRAY12 ? makeImage<uint16_t>(type, 4, 1, at)
                                      : makeImage<uint8_t>(type, 4, 1, at);
        };
        const double w = white;
        // Row number is mode number, and the columns are the four pairings of target and source.
        // The 12-bit rows also show that an inverted 0 ends at 4095 and sets no higher bits.
        const std::vector<Samples> results{{0, w, 0, w}, {0, 0, 0, w}, {0, w, w, w},
                                           {w, w, w, 0}, {w, 0, 0, 0}, {0, 0, w, w}};
        for (int mode = 0; mode < std::ssize(results); ++mode) {
            const OwnedImage image = imageOf({0, 0, w, w});
            // The source image is a temporary, which lives until the end of this statement and so
            // outlasts the merge.
            TOVMERGE(opened(image).id(), opened(imageOf({0, w, 0, w})).id(), mode, nullptr);
            EXPECT_EQ(Grid(image).samples, results[mode]) << "type " << type << ", mode " << mode;
        }
    }
}

TEST(Merge, CopiesWordsBeyond12BitsWhole)
{
    // 0xFEDC has bits set above the 12 that a sample normally uses, and a plain copy must keep
    // them.
    const std::vector<uint16_t> words{0xFEDC, 0x1000};
    const OwnedImage image = createImage(2, 1, IMT_GRAY12);
    TOVMERGE(opened(image).id(), opened(makeImage(IMT_GRAY12, 2, words)).id(), MERGE_COPY, nullptr);
    EXPECT_EQ(pixelsOf<uint16_t>(image.get()), words);
}

TEST(Pixelize, SumsBeyond32Bits)
{
    // Each value fits 32 bits, but the four add up to 6e9, which does not; a quarter of that is
    // 1.5e9.
    const OwnedImage image = makeImage<float>(IMT_FLOAT, 2, {2e9F, 2e9F, 1e9F, 1e9F});
    TOVPIXELIZE(opened(image).id(), 1, 1, 1, 2, 2, nullptr);
    EXPECT_EQ(pixelsOf<float>(image.get()), std::vector(4, 1.5e9F));
}

} // namespace
} // namespace qv::test
