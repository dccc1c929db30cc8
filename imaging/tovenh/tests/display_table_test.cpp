/*
 * Tests histogram equalisation and the step that moves the display table into the image. The tests
 * share one pattern: they reach the image's own parameters through `paramsOf`, run an operation on
 * an opened instance, and then look at the parameters, the table or the pixels. Expected tables
 * and samples are worked out in a plain, slow way from the histogram or from a `Grid` taken before
 * the call.
 */
#include "imaging/tovenh/tests/grid.h"
#include "imaging/tovenh/tovenh.h"
#include "testing/progress_log.h"

#include <cmath>
#include <numbers>

namespace qv::test {
namespace {

// Refers to the parameters inside the image, so a test can set them before a call and see
// afterwards what the call made of them.
LutParams& paramsOf(const OwnedImage& image)
{
    return *Image(image.get()).ask<LutParams*>(IMC_LUTPARAMS);
}

TEST(Equalisation, BestFitTrimsByTheSquareOfTheWidth)
{
    struct Case {
        int low, high, rowsOfEach, brightness, contrast;
    };
    // A row holds exactly the 100 pixels that are trimmed away.
    for (const Case& each :
         {Case{77, 77, 2, 30, 90}, {0, 255, 2, 50, 45}, {20, 120, 2, 71, 69}, {20, 120, 1, 39, 90}}) {
        // The low level fills the top rows, the high one the bottom rows, and 100, clamped between
        // them, the rest. With one row of each, trimming leaves only level 100, hence the same
        // contrast of 90 as for the flat image; with two rows, both ends survive.
        const OwnedImage image = makeImage<uint8_t>(IMT_GRAY, 100, 5, [&](int, int y) {
            return y < each.rowsOfEach        ? each.low
                   : y >= 5 - each.rowsOfEach ? each.high
                                              : std::clamp(100, each.low, each.high);
        });
        // A stray offset, there to show that the call clears the offsets.
        paramsOf(image).offsets[9] = 9;
        EXPECT_EQ(TOVHISTEQ(opened(image).id(), EQ_BESTFIT), IMG_OK);
        EXPECT_EQ(paramsOf(image).brightness, each.brightness) << each.low;
        EXPECT_EQ(paramsOf(image).contrast, each.contrast) << each.low;
        EXPECT_EQ(paramsOf(image).offsets[9], 0);
    }
}

/// Walks the target levels, and places the used levels that each one's share holds.
GrayLut naivelyEqualised(const Histogram256& counts, int total, const std::function<double(int)>& curve)
{
    std::vector<int> used;
    std::ranges::copy_if(kIdentityLut, std::back_inserter(used),
                         [&](int level) { return counts[level] > 0; });
    GrayLut map{};
    // Levels below the first used one stay 0. Those from it upwards start at 255, which the
    // highest used level keeps.
    std::fill(map.begin() + used[0], map.end(), 255);
    int offset = -1;
    int running = counts[used[0]];
    for (int j = 0, k = 0; j < 256; ++j) {
        // A used level is placed at the first target whose share reaches the count of pixels up to
        // that level. The share stays below the total, as 1200 * 255 / 256 is 1195, so the highest
        // used level is never placed and `used[k + 1]` exists.
        for (; total * static_cast<int>(curve(j)) / 256 >= running; running += counts[used[++k]]) {
            // Half of the first target is taken off every placed level: a first target of 40 puts
            // that level at 20, and a later target of 100 becomes 80.
            offset = offset < 0 ? j / 2 : offset;
            // The unused levels up to the next used one get the target without the offset. The
            // fill covers the used level too, so its own value must be written afterwards.
            std::fill(map.begin() + used[k], map.begin() + used[k + 1], j);
            map[used[k]] = j - offset;
        }
    }
    return map;
}

TEST(Equalisation, MapsLevelsOntoEachTargetCurve)
{
    constexpr double kTurn = 2 * std::numbers::pi;
    const std::vector<std::function<double(int)>> curves{
        [](int j) { return j; }, [](int j) { return j - 255 * std::sin(kTurn * j / 255) / kTurn; },
        [](int j) { return 255 * (std::log(1 + j) / std::log(256)); },
        [](int j) { return j == 255 ? 255 : 255 * (std::exp(5.0 * j / 255) - 1) / (std::exp(5) - 1); }};
    // The levels start at 20 and lie 3 apart, which leaves unused ones both below and between
    // them.
    const OwnedImage image =
        makeImage<uint8_t>(IMT_GRAY, 40, 30, [](int x, int y) { return 20 + x * y / 16 * 3; });
    const OpenInstance target = opened(image);
    for (int mode = EQ_LINEAR; mode <= EQ_EXPONENTIAL; ++mode) {
        EXPECT_EQ(TOVHISTEQ(target.id(), mode), IMG_OK);
        EXPECT_EQ(target.image().displayLut().red,
                  naivelyEqualised(target.ask<Histogram256>(IMC_HISTOGRAM), 1200, curves[mode - 1]))
            << mode;
    }
}

TEST(LutApplication, MovesTheTableIntoThePixelsOrThePalette)
{
    for (const PixelType type : {IMT_GRAY, IMT_PALETTE, IMT_RGB, IMT_GRAY12, IMT_FLOAT}) {
        const OwnedImage image = randomImage(type, 9, 4);
        const OpenInstance target = opened(image, {1, 1, 7, 2});
        // An offset is added to its level, so level 200 gets -100 and comes out as 100.
        std::ranges::transform(kIdentityLut, paramsOf(image).offsets.begin(),
                               [](int v) { return v / 2 - v; });
        target.send(IMC_LUTBUILD);

        Grid expected(image);
        const int scale = type == IMT_GRAY12 ? 16 : 1;
        if (type != IMT_PALETTE)
            expected.forEach(target.rect(), [&](int x, int y, int channel) {
                // Halving works on the byte seen in a sample: a 12-bit 291 counts as 18, becomes 9
                // and is stored as 144.
                expected.at(x, y, channel) = std::floor(expected.at(x, y, channel) / scale / 2) * scale;
            });
        const int green = target.image().palette()[200].green;

        EXPECT_EQ(TOVLUTAPPLY(target.id(), nullptr), IMG_OK);
        // For a palette image the grid was left alone, so this checks that the indexes did not
        // move.
        EXPECT_EQ(Grid(image).samples, expected.samples) << type;
        EXPECT_EQ(target.image().palette()[200].green, type == IMT_PALETTE ? green / 2 : green);
        EXPECT_EQ(target.image().displayLut().red, kIdentityLut);
        EXPECT_TRUE(target.image().modified());
    }
}

TEST(LutApplication, ReportsOnlyOnLargeImagesAndResetsTheTableAfterACancel)
{
    const OwnedImage image = createImage(500, 401, IMT_GRAY);
    ProgressLog log;
    log.answerAt(1, 2);
    EXPECT_EQ(TOVLUTAPPLY(opened(image, {0, 0, 499, 399}).id(), log.block()), IMG_OK);
    paramsOf(image).brightness = 80;
    EXPECT_EQ(TOVLUTAPPLY(opened(image).id(), log.block()), IMGERR_CANCELLED);
    // The log holds a single run, that of the second call with its 401 lines. The first call, on
    // 500 by 400 pixels, left no trace in it.
    EXPECT_EQ(log.text(), "start 0..400 0 1 end");
    EXPECT_EQ(paramsOf(image).brightness, 50);
}

} // namespace
} // namespace qv::test
