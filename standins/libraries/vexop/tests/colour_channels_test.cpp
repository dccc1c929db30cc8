#include "analysis/vexarz/area.h"
#include "common/vexop.h"
#include "testing/faults.h"
#include "testing/images.h"
#include "testing/progress_log.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;

/// Black, a gray, red, green and a blue, with their channels in HSI and YIQ worked out by hand.
const std::vector<Rgb> kColours{{0, 0, 0}, {90, 90, 90}, {255, 0, 0}, {0, 255, 0}, {50, 100, 200}};
const std::vector<Rgb> kInHsi{{0, 0, 0}, {0, 0, 90}, {0, 255, 85}, {85, 255, 85}, {157, 146, 117}};
const std::vector<Rgb> kInYiq{{0, 128, 128}, {90, 128, 128}, {76, 255, 179}, {150, 69, 1}, {96, 76, 148}};

OwnedImage colourImage(const std::vector<Rgb>& pixels)
{
    return makeImage(IMT_RGB, static_cast<int>(pixels.size()), pixels);
}

Bytes channelOf(const std::vector<Rgb>& pixels, int channel)
{
    Bytes levels;
    for (const Rgb& pixel : pixels)
        levels.push_back(std::array{pixel.red, pixel.green, pixel.blue}[channel]);
    return levels;
}

TEST(ColourChannels, TransformGoesThroughRgbWhenNeitherModelIsRgb)
{
    const OwnedImage image = colourImage(kColours);
    ASSERT_EQ(OPCMTRANSFORM(OpenInstance(image.get(), IMA_READ).id(), CM_RGB, CM_HSI, nullptr), IMG_OK);
    EXPECT_EQ(pixelsOf<Rgb>(image.get()), kInHsi);
    ASSERT_EQ(OPCMTRANSFORM(OpenInstance(image.get(), IMA_READWRITE).id(), CM_HSI, CM_YIQ, nullptr), IMG_OK);
    std::vector<Rgb> expected(kInHsi.size());
    OPCONVERTPIXELS(expected.data(), CM_YIQ, kInHsi.data(), CM_HSI, clampToShort(expected.size()));
    EXPECT_EQ(pixelsOf<Rgb>(image.get()), expected);
}

TEST(ColourChannels, TransformStaysInTheAreaAndRefusesWhatItCannotConvert)
{
    const OwnedImage image = colourImage(kColours);
    const OwnedArea area = createArea(makeRect(1, 0, 2, 0));
    ARZSETHANDLE(image.get(), area.get());
    ASSERT_EQ(OPCMTRANSFORM(AreaInstance(image.get(), IMA_READWRITE).id(), CM_RGB, CM_YIQ, nullptr), IMG_OK);
    EXPECT_EQ(pixelsOf<Rgb>(image.get()),
              (std::vector<Rgb>{kColours[0], kInYiq[1], kInYiq[2], kColours[3], kColours[4]}));

    const OwnedImage gray = makeImage<uint8_t>(IMT_GRAY, 2, {1, 2});
    const OpenInstance colours(image.get(), IMA_READWRITE);
    EXPECT_EQ(OPCMTRANSFORM(OpenInstance(gray.get(), IMA_READWRITE).id(), CM_RGB, CM_HSI, nullptr),
              IMGERR_BADTYPE);
    EXPECT_EQ(OPCMTRANSFORM(colours.id(), CM_RGB, 4, nullptr), IMGERR_BADARG);
    EXPECT_EQ(OPCMTRANSFORM(InstanceId{}, CM_RGB, CM_HSI, nullptr), IMGERR_BADIMAGE);
    EXPECT_EQ(OPTAKEFAILURE(), IMGERR_BADIMAGE);
}

TEST(ColourChannels, ExtractGivesAGrayImageOfOneChannel)
{
    const OwnedImage image = colourImage(kColours);
    Image(image.get()).setResolution({1000, 2000});
    const OpenInstance colours(image.get(), IMA_READ);
    for (const auto& [model, inModel] : {std::pair{CM_HSI, kInHsi}, {CM_YIQ, kInYiq}, {CM_RGB, kColours}}) {
        for (const int channel : {0, 1, 2}) {
            const OwnedImage levels(
                OPCHANNELEXTRACT(colours.id(), CM_RGB, model, clampToShort(channel), nullptr));
            ASSERT_TRUE(levels);
            EXPECT_EQ(Image(levels.get()).type(), IMT_GRAY);
            EXPECT_EQ(Image(levels.get()).resolution(), (Resolution{1000, 2000}));
            EXPECT_EQ(bytesOf(levels.get()), channelOf(inModel, channel)) << model << " " << channel;
        }
    }

    // Pixels that already hold another model's triples are read as such.
    const OwnedImage hsi = colourImage({kInHsi[0], kInHsi[1], kInHsi[2]});
    const OwnedImage reds(
        OPCHANNELEXTRACT(OpenInstance(hsi.get(), IMA_READ).id(), CM_HSI, CM_RGB, 0, nullptr));
    EXPECT_EQ(bytesOf(reds.get()), (Bytes{0, 90, 255}));
}

TEST(ColourChannels, ExtractReadsPaletteColoursAndFailsWithoutLeavingAnImage)
{
    const OwnedImage indexed = makeImage<uint8_t>(IMT_PALETTE, 3, {2, 0, 1});
    Image(indexed.get()).setPalette({kColours[2], kColours[3], kColours[4]});
    const OpenInstance colours(indexed.get(), IMA_READ);
    const OwnedImage luma(OPCHANNELEXTRACT(colours.id(), CM_RGB, CM_YIQ, 0, nullptr));
    EXPECT_EQ(bytesOf(luma.get()), (Bytes{96, 76, 150}));

    ProgressLog log;
    log.answerAt(0, 1);
    EXPECT_EQ(OPCHANNELEXTRACT(colours.id(), CM_RGB, CM_HSI, 0, log.block()).status(), IMGERR_CANCELLED);
    EXPECT_EQ(OPCHANNELEXTRACT(colours.id(), CM_RGB, CM_HSI, 3, nullptr).status(), IMGERR_BADARG);
    const OwnedImage gray = makeImage<uint8_t>(IMT_GRAY, 2, {1, 2});
    EXPECT_EQ(OPCHANNELEXTRACT(OpenInstance(gray.get(), IMA_READ).id(), CM_RGB, CM_HSI, 0, nullptr).status(),
              IMGERR_BADTYPE);
}

TEST(ColourChannels, MergeReplacesOneChannelWhereBothCover)
{
    const OwnedImage target = colourImage({{255, 0, 0}, {255, 0, 0}, {255, 0, 0}});
    const OwnedImage source = makeImage<uint8_t>(IMT_GRAY, 2, {128, 200});
    const auto merge = [&](ColorModel model, int16_t channel) {
        return OPCHANNELMERGE(OpenInstance(target.get(), IMA_READWRITE).id(), 0,
                              OpenInstance(source.get(), IMA_READ).id(), model, channel, nullptr);
    };
    // Pure red keeps its hue and saturation in HSV, and takes the source as its value.
    ASSERT_EQ(merge(CM_HSV, 2), IMG_OK);
    EXPECT_EQ(pixelsOf<Rgb>(target.get()), (std::vector<Rgb>{{128, 0, 0}, {200, 0, 0}, {255, 0, 0}}));
    ASSERT_EQ(merge(CM_RGB, 1), IMG_OK);
    EXPECT_EQ(pixelsOf<Rgb>(target.get()), (std::vector<Rgb>{{128, 128, 0}, {200, 200, 0}, {255, 0, 0}}));

    EXPECT_EQ(merge(CM_YIQ, -1), IMGERR_BADARG);
    const OwnedImage floats = makeImage<float>(IMT_FLOAT, 1, {0.5F});
    EXPECT_EQ(OPCHANNELMERGE(OpenInstance(target.get(), IMA_READWRITE).id(), 0,
                             OpenInstance(floats.get(), IMA_READ).id(), CM_RGB, 0, nullptr),
              IMGERR_BADTYPE);
    EXPECT_EQ(OPCHANNELMERGE(OpenInstance(source.get(), IMA_READWRITE).id(), 0,
                             OpenInstance(source.get(), IMA_READ).id(), CM_RGB, 0, nullptr),
              IMGERR_BADTYPE);
}

TEST(ColourChannels, ExtractAndMergeGiveTheImageBack)
{
    const OwnedImage image = randomImage(IMT_RGB, 64, 16);
    const OwnedImage copy = randomImage(IMT_RGB, 64, 16);
    const OpenInstance colours(image.get(), IMA_READ);
    for (const int16_t channel : {0, 1, 2}) {
        const OwnedImage levels(OPCHANNELEXTRACT(colours.id(), CM_RGB, CM_RGB, channel, nullptr));
        OPCHANNELMERGE(OpenInstance(copy.get(), IMA_READWRITE).id(), 0,
                       OpenInstance(levels.get(), IMA_READ).id(), CM_RGB, channel, nullptr);
    }
    EXPECT_EQ(bytesOf(copy.get()), bytesOf(image.get()));
}

TEST(ColourChannels, RunningOutOfMemoryLeavesNoImageBehind)
{
    const OwnedImage image = colourImage(kColours);
    const OpenInstance colours(image.get(), IMA_READWRITE);
    const int failures = failEach(Fault::Allocation, [&](Failure& failure) {
        const OwnedImage levels(
            failure.during([&] { return OPCHANNELEXTRACT(colours.id(), CM_RGB, CM_YIQ, 0, nullptr); }));
        EXPECT_EQ(static_cast<bool>(levels), !failure.happened());
        const Status merged =
            failure.during([&] { return OPCHANNELMERGE(colours.id(), 0, colours.id(), CM_HSV, 2, nullptr); });
        EXPECT_LE(merged, IMG_OK);
    });
    EXPECT_GT(failures, 0);
}

} // namespace
} // namespace qv::test
