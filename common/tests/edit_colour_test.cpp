/*
 * Pins the conversions between RGB levels of 0 to 255 and hue in degrees with saturation and value
 * in per cent, down to the rounding. Hue 360 marks a colour without hue, so the two directions are
 * not exact inverses.
 */
#include "common/edit_colour.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(EditColour, RgbBecomesDegreesAndPercent)
{
    struct Case {
        Rgb colour;
        PercentHsv expected;
    };
    // {200, 100, 50} gives hue 60 x 50 / 150 = 20, saturation 150 / 200 = 75 and value 200 / 255 =
    // 78. {255, 0, 1} lies just below 360 degrees but must come out as 0, since 360 is kept for
    // grays.
    const Case cases[] = {
        {{255, 0, 0}, {0, 100, 100}},     {{0, 255, 255}, {180, 100, 100}}, {{255, 255, 0}, {60, 100, 100}},
        {{0, 0, 255}, {240, 100, 100}},   {{255, 0, 255}, {300, 100, 100}}, {{0, 0, 0}, {360, 0, 0}},
        {{128, 128, 128}, {360, 0, 50}},  {{255, 0, 1}, {0, 100, 100}},     {{200, 100, 50}, {20, 75, 78}},
        {{255, 255, 255}, {360, 0, 100}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(percentHsvOf(test.colour), test.expected)
            << int(test.colour.red) << " " << int(test.colour.green) << " " << int(test.colour.blue);
}

TEST(EditColour, DegreesAndPercentBecomeRgb)
{
    struct Case {
        PercentHsv colour;
        Rgb expected;
    };
    // Saturation 0 makes the hue irrelevant, and hue 361 also gives gray, whereas 360 at full
    // saturation is red.
    const Case cases[] = {
        {{0, 100, 100}, {255, 0, 0}},      {{360, 100, 100}, {255, 0, 0}},    {{120, 100, 100}, {0, 255, 0}},
        {{200, 0, 50}, {128, 128, 128}},   {{361, 100, 50}, {128, 128, 128}}, {{30, 100, 100}, {255, 128, 0}},
        {{300, 50, 100}, {255, 127, 255}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(rgbOf(test.colour), test.expected) << test.colour.hue;
}

TEST(EditColour, PercentagesScaleLevels)
{
    // 128 is 50.2 per cent and drops to 50; 50 per cent is 127.5 and rises to 128.
    EXPECT_EQ(percentOf(255), 100);
    EXPECT_EQ(percentOf(128), 50);
    EXPECT_EQ(levelOf(50), 128);
    EXPECT_EQ(levelOf(100), 255);
    EXPECT_EQ(levelOf(0), 0);
}

TEST(EditColour, TheRecordHoldsBlueFirst)
{
    const EditColorRecord record{0x10, 0x20, 0x30};
    EXPECT_EQ(rgbOf(record), (Rgb{0x30, 0x20, 0x10}));
    const EditColorRecord back = recordOf(rgbOf(record));
    EXPECT_EQ(back.blue, 0x10);
    EXPECT_EQ(back.red, 0x30);
}

} // namespace
} // namespace qv
