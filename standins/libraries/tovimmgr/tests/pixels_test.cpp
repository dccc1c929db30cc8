/*
 * Checks how pixel lines, histograms, display tables and path profiles come out of images and of
 * instances opened on them. The tests build small images with known pixels, go through an instance
 * or a control message, and compare exact results. Rectangles include their right and bottom
 * edges, so {14, 0, 17, 1} covers four columns and two rows.
 */
#include "testing/images.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes firstLineAsBytes(ImageId image, size_t size)
{
    Bytes bytes(size);
    // The temporary instance lives until the end of the full expression, so its id stays valid
    // throughout the call.
    EXPECT_EQ(IMGETLINE(OpenInstance(image, IMA_READ).id(), 0, bytes.data(), IML_BYTES), IMG_OK);
    return bytes;
}

TEST(Lines, DeepPixelsPassAsScaledBytes)
{
    const OwnedImage words = makeImage<uint16_t>(IMT_GRAY12, 3, {15, 4095, 60000});
    // Twelve-bit levels are divided by 16: 15 gives 0 and 4095 gives 255. The 60000 lies beyond
    // twelve bits and saturates instead of wrapping.
    EXPECT_EQ(firstLineAsBytes(words.get(), 3), (Bytes{0, 255, 255}));

    const OwnedImage floats = makeImage<float>(IMT_FLOAT, 3, {-5, 0, 1});
    Image(floats.get()).setRange({-1, 1});
    // The range -1 to 1 is spread over 0 to 255. -5 is clamped to the lower end, and 0 lands on
    // 127.5, which is cut to 127.
    EXPECT_EQ(firstLineAsBytes(floats.get(), 3), (Bytes{0, 127, 255}));

    const Bytes levels{0, 51, 255};
    IMPUTLINE(OpenInstance(words.get(), IMA_READWRITE).id(), 0, levels.data(), IML_BYTES);
    IMPUTLINE(OpenInstance(floats.get(), IMA_READWRITE).id(), 0, levels.data(), IML_BYTES);
    // Writing bytes multiplies by 16, so 51 becomes 816 and 255 becomes 4080, not 4095. For floats
    // 51 / 255 is a fifth of the range: -1 + 0.2 * 2 = -0.6.
    EXPECT_EQ(pixelsOf<uint16_t>(words.get()), (std::vector<uint16_t>{0, 816, 4080}));
    EXPECT_EQ(pixelsOf<float>(floats.get()), (std::vector<float>{-1, -0.6F, 1}));
}

TEST(Lines, BilevelWritesStayInsideTheInstance)
{
    const OwnedImage image = createImage(24, 2, IMT_BILEVEL);
    // Columns 14 to 17 straddle a byte border, two bits in the second byte of a row and two in the
    // third.
    const OpenInstance part(image.get(), IMA_READWRITE, {14, 0, 17, 1});
    EXPECT_EQ(part.ask<int32_t>(IMC_INSTPITCH), 2);

    IMPUTLINE(part.id(), 0, Bytes{0xFF, 0xFF}.data(), IML_NATIVE);
    IMPUTLINE(part.id(), 1, Bytes{128, 127, 0, 255}.data(), IML_BYTES);
    // The first row gets all four bits, 0x03 and 0xC0, although the source line held more set
    // bits. In the second row 128 sets a bit and 127 does not, leaving columns 14 and 17: 0x02 and
    // 0x40.
    EXPECT_EQ(bytesOf(image.get()), (Bytes{0, 0x03, 0xC0, 0, 0x02, 0x40}));

    Bytes line(4);
    IMGETLINE(part.id(), 1, line.data(), IML_BYTES);
    EXPECT_EQ(line, (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(IMGETLINE(part.id(), 2, line.data(), IML_BYTES), IMGERR_NOACCESS);
    EXPECT_EQ(IMPUTLINE(OpenInstance(image.get(), IMA_READ).id(), 0, line.data(), IML_NATIVE),
              IMGERR_NOACCESS);
}

TEST(Histogram, CountsTheInstancesPixelsAsTheyAreNow)
{
    const OwnedImage image = makeImage<uint8_t>(IMT_PALETTE, 3, {9, 1, 1});
    Palette768 palette{};
    palette[1] = {0, 0, 255};
    Image(image.get()).setPalette(palette);
    const OpenInstance part(image.get(), IMA_READWRITE, {1, 0, 2, 0});

    // Pixels are counted by the gray level of their palette colour, not by their index: the blue
    // of entry 1 counts as level 28. The pixel with index 9 lies outside the instance.
    EXPECT_EQ(part.ask<Histogram256>(IMC_HISTOGRAM)[28], 2);
    part.line<uint8_t>(0)[0] = 0;
    EXPECT_EQ(part.ask<Histogram256>(IMC_HISTOGRAM)[28], 1);
    // The changed pixel now has the black entry 0. A count of 2 would mean that the pixel outside,
    // whose entry is black too, had been included.
    EXPECT_EQ(part.ask<Histogram256>(IMC_HISTOGRAM)[0], 1);
}

TEST(DisplayTable, FollowsBrightnessContrastAndGamma)
{
    struct Case {
        int16_t brightness, contrast;
        uint32_t gamma;
        int level, expected;
    };
    // Brightness 50, contrast 45 and gamma 10000 leave the end levels alone. Contrast 0 flattens
    // the table to 128, and contrast 90 makes it a step between 76 and 77. Gamma 20000 is an
    // exponent of 1/2: 255 * sqrt(64 / 255) is about 128.
    const Case cases[] = {
        {50, 45, 10000, 0, 0},     {50, 45, 10000, 255, 255},
        {60, 45, 10000, 100, 136}, {50, 0, 10000, 10, 128},
        {50, 45, 20000, 64, 128},  {30, 90, 10000, 76, 0},
        {30, 90, 10000, 77, 255},  {67, 63, 10000, 16, 4},
        {67, 63, 10000, 144, 255}, // best fit of 16 to 144
    };
    const OwnedImage owned = createImage(1, 1, IMT_GRAY);
    const Image image(owned.get());
    for (const Case& c : cases) {
        *image.ask<LutParams*>(IMC_LUTPARAMS) = {c.brightness, c.contrast, IMGAMMATOCODE(c.gamma)};
        IMCONTROL(owned.get(), IMC_LUTBUILD, 0, 0, nullptr);
        EXPECT_EQ(image.displayLut().red[c.level], c.expected) << c.brightness << ' ' << c.contrast;
    }
    // A gray image has parameters for channel 0 only.
    EXPECT_EQ(image.ask<LutParams*>(IMC_LUTPARAMS, 1), nullptr);
    EXPECT_EQ(IMCODETOGAMMA(0), 1000);
    EXPECT_EQ(IMCODETOGAMMA(static_cast<int16_t>(IMGAMMACOUNT() - 1)), 97000);
}

TEST(DisplayTable, ColourChannelsFollowTheMasterAndShowInThePalette)
{
    const OwnedImage image = createImage(1, 1, IMT_PALETTE);
    const OpenInstance instance(image.get(), IMA_READ);
    instance.ask<LutParams*>(IMC_LUTPARAMS, 0)->offsets[10] = 5;
    instance.ask<LutParams*>(IMC_LUTPARAMS, 2)->offsets[15] = 100;
    instance.send(IMC_LUTBUILD);
    // The master table comes first and its result indexes the channel's table: 10 + 5 = 15, then
    // green adds its offset at 15, giving 115. That is why the green offset was set at 15 and not
    // at 10.
    EXPECT_EQ(instance.ask<Palette768>(IMC_GETPALETTE, 1)[10], (Rgb{15, 115, 15}));
    // Argument 0 returns the palette without the display table, which the offsets leave unchanged.
    EXPECT_EQ(instance.ask<Palette768>(IMC_GETPALETTE, 0)[10], (Rgb{10, 10, 10}));

    for (int16_t channel = 0; channel < instance.ask<int16_t>(IMC_LUTCOUNT); ++channel)
        instance.send(IMC_LUTRESET, channel);
    instance.send(IMC_LUTBUILD);
    EXPECT_EQ(instance.ask<Palette768>(IMC_GETPALETTE, 1), kGrayPalette);
}

TEST(PathProfile, SamplesAlongTheLongerAxisAndVisitsCornersOnce)
{
    const OwnedImage image = makeImage<uint16_t>(IMT_GRAY12, 4, {0, 1, 2, 3, 10, 11, 12, 13});
    const OpenInstance instance(image.get(), IMA_READ);
    const POINT path[] = {{3, 1}, {0, 0}, {0, 1}, {0, 2}};

    uint16_t count = 0, bytes = 0;
    ASSERT_EQ(IMPROFILESIZE(instance.id(), path, 3, &count, &bytes, 0), IMG_OK);
    std::vector<uint16_t> samples(count);
    ASSERT_EQ(IMGETPROFILE(instance.id(), path, 3, samples.data(), bytes, 0), IMG_OK);
    // The first leg spans three columns and one row, so it takes four samples, one for each
    // column: 13, 12, 1, 0. The corner (0, 0) ends that leg and is not repeated, so the second
    // adds only the 10.
    EXPECT_EQ(samples, (std::vector<uint16_t>{13, 12, 1, 0, 10}));

    // Five samples of two bytes need 10 bytes, so 9 are refused.
    EXPECT_EQ(IMGETPROFILE(instance.id(), path, 3, samples.data(), 9, 0), IMGERR_BADARG);
    // The fourth point has y = 2, below the last row of this 4 by 2 image.
    EXPECT_EQ(IMPROFILESIZE(instance.id(), path, 4, &count, &bytes, 0), IMGERR_BADARG);
}

} // namespace
} // namespace qv::test
