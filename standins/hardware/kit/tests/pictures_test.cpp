// The devices' pictures against their definitions, computed apart in testing/hardware_pictures.
#include "standins/hardware/kit/camera_pattern.h"
#include "standins/hardware/kit/scanner_page.h"
#include "testing/hardware_pictures.h"

#include <gtest/gtest.h>
#include <vector>

namespace qv::test {
namespace {

TEST(CameraPattern, LinesFollowTheDefinitionAtEveryDepth)
{
    for (const int bits : {8, 12, 16})
        for (const uint32_t frame : {0u, 1u, 7u, 1000u}) {
            // Three interleaved channels of 500 pixels, long enough for the ramp of 192 steps to
            // wrap at least twice.
            std::vector<uint16_t> line(3 * 500);
            hardware::cameraLine(frame, 13, 100, 3, bits, line);
            for (int x = 0; x < 500; ++x)
                for (int channel = 0; channel < 3; ++channel)
                    ASSERT_EQ(line[static_cast<size_t>(3 * x + channel)],
                              expectedCameraSample(frame, 100 + x, 13, channel, bits))
                        << bits << " bits, frame " << frame << ", x " << x;
        }
}

TEST(CameraPattern, NoiseIsBoundedAndEachPairOfFramesCancelsIt)
{
    // Frames 4 and 5 share one noise pattern with opposite signs; frames 5 and 6 would not, as a
    // pair begins at an even frame.
    std::vector<uint16_t> even(640), odd(640);
    hardware::cameraLine(4, 9, 0, 1, 8, even);
    hardware::cameraLine(5, 9, 0, 1, 8, odd);
    bool noisy = false;
    for (int x = 0; x < 640; ++x) {
        // The ramp spans 32 to 223 and the noise adds at most 4 either way.
        EXPECT_GE(even[x], 28);
        EXPECT_LE(even[x], 227);
        // The ramp moves 5 pixels a frame; the noise of the pair cancels.
        const int ramp4 = 32 + (x + 27 + 20) % 192;
        const int ramp5 = 32 + (x + 27 + 25) % 192;
        EXPECT_EQ(even[x] - ramp4 + odd[x] - ramp5, 0) << x;
        noisy = noisy || even[x] != ramp4;
    }
    // Without this check a pattern with no noise at all would pass, since zeros cancel too.
    EXPECT_TRUE(noisy);
}

// Checks a few values worked out by hand first, then sweeps resolutions and lines against the
// separate computation.
TEST(ScannerPage, ValuesTellWhereThePixelsCentreLies)
{
    std::vector<uint8_t> red(8), green(1), blue(4);
    // At 300 dpi pixel 255 is centred at 0.8517 inch: 30 steps an inch make 25.
    hardware::pageLine(hardware::PageChannel::Red, 0, 255, 300, 300, std::span(red).first(1));
    EXPECT_EQ(red[0], 25);
    // Line 149 at 300 dpi is centred just before half an inch, line 150 just after.
    hardware::pageLine(hardware::PageChannel::Blue, 149, 149, 300, 300, std::span(blue).first(2));
    EXPECT_EQ(blue[0], 0);
    EXPECT_EQ(blue[1], 255);
    hardware::pageLine(hardware::PageChannel::Green, 1200, 0, 75, 150, green);
    // 2401 x 20 / 300 makes 160. Taking the horizontal 75 dpi by mistake would give 320, which
    // wraps to 64.
    EXPECT_EQ(green[0], 160);

    // The unequal pairs reveal directions that are mixed up.
    for (const auto& [horizontal, vertical] : {std::pair{75, 75}, {100, 300}, {300, 150}, {400, 400}})
        for (const int line : {0, 1, 149, 150, 2000, 3299}) {
            std::vector<uint8_t> values(700);
            for (const auto& [channel, colour] : {std::pair{hardware::PageChannel::Red, PageColour::Red},
                                                  {hardware::PageChannel::Green, PageColour::Green},
                                                  {hardware::PageChannel::Blue, PageColour::Blue},
                                                  {hardware::PageChannel::Gray, PageColour::Gray}}) {
                // At 75 dpi pixel 1000 is already at red step 400, so the wrap at 256 is covered
                // as well.
                hardware::pageLine(channel, line, 1000, horizontal, vertical, values);
                for (int pixel = 0; pixel < 700; ++pixel)
                    ASSERT_EQ(values[static_cast<size_t>(pixel)],
                              expectedPageValue(colour, 1000 + pixel, line, horizontal, vertical))
                        << horizontal << " x " << vertical << " dpi, line " << line << ", pixel " << pixel;
            }
        }
}

} // namespace
} // namespace qv::test
