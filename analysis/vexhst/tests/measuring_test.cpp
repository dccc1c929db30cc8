/*
 * Compares histograms, cubes, statistics and profiles with plain pixel-by-pixel results and with
 * numbers worked out by hand. sampleAt and naiveBin restate the reading and binning of a pixel in
 * the simplest form, and histogramOf starts from bins full of 99, so a bin that is not cleared
 * shows up. Two tests also run under failing allocations and expect IMGERR_NOMEMORY with the
 * output untouched.
 */
#include "analysis/vexarz/area.h"
#include "analysis/vexcal/vexcal.h"
#include "analysis/vexhst/vexhst.h"
#include "testing/faults.h"
#include "testing/images.h"

#include <cmath>
#include <gmock/gmock.h>

namespace qv::test {
namespace {

using Counts = std::vector<int32_t>;
using Values = std::vector<double>;

int channelsOf(PixelType type)
{
    return type == IMT_RGB ? 3 : 1;
}

double sampleAt(const Instance& source, int x, int y, int channel)
{
    if (source.type() == IMT_BILEVEL)
        return bitAt(source.line<uint8_t>(y).data(), source.firstBit() + x);
    if (source.type() == IMT_GRAY12)
        return source.line<uint16_t>(y)[x];
    if (source.type() == IMT_FLOAT)
        return source.line<float>(y)[x];
    // Colour channels lie side by side, so channel 2 of pixel 5 is byte 17; in the other byte
    // types the channel is 0 and the index is just x.
    return source.line<uint8_t>(y)[x * channelsOf(source.type()) + channel];
}

int naiveBin(PixelType type, double value, int count)
{
    const int top = type == IMT_GRAY12 ? 4095 : 255;
    // Takes the range of the float image to be 0 to 255.
    if (type == IMT_FLOAT)
        return std::clamp(static_cast<int>(value * (count - 1) / 255), 0, count - 1);
    if (type == IMT_BILEVEL || count > top)
        return static_cast<int>(value);
    // Rounds to the nearest bin: level 300 of 4095 in 16 bins gives (4500 + 2048) / 4095, which
    // truncates to 1.
    return static_cast<int>((value * (count - 1) + (top + 1) / 2.0) / top);
}

Counts histogramOf(const Instance& source, int count, int16_t mode = HSTRGB_RGB)
{
    Counts bins(count * channelsOf(source.type()), 99);
    EXPECT_EQ(HSTHISTOGRAM(source.id(), bins.data(), count, mode), IMG_OK);
    return bins;
}

Counts histogramOf(const OwnedImage& image, int count, int16_t mode = HSTRGB_RGB)
{
    // The temporary instance stays open until the full expression ends, and so throughout the
    // counting.
    return histogramOf(OpenInstance(image.get(), IMA_READ), count, mode);
}

Values fieldsOf(const HistStats& stats)
{
    return {stats.sum, stats.lowest, stats.highest, stats.standardDeviation, stats.mean};
}

TEST(Histogram, AgreesWithCountingPixelByPixelInsideTheArea)
{
    for (const PixelType type : kAllPixelTypes) {
        const OwnedImage image = randomImage(type, 40, 30);
        // The left edge of 3 makes bilevel lines start inside a byte.
        const AreaInstance source(image.get(), IMA_READ, {3, 2, 29, 25});
        // A diamond round (15, 22) that reaches 20 pixels each way, past the instance on the left,
        // right and bottom, so that its runs must be clipped.
        const std::array<ArzPoint, 4> diamond{{{15, 2}, {35, 22}, {15, 42}, {-5, 22}}};
        ARZSETHANDLEINST(source.id(), createArea(diamond).take());
        // Far fewer bins than levels, as many as a byte has levels, and more than even 12-bit
        // pixels have.
        for (const int count : {2, 16, 256, 5000}) {
            Counts expected(count * channelsOf(type));
            for (int i = 0; i < source.width() * source.height(); ++i) {
                const auto [y, x] = std::div(i, source.width());
                // The comparison adds 1 inside the diamond and 0 outside; pixels exactly on its
                // edge, at distance 20, count as inside.
                for (int channel = 0; channel < channelsOf(type); ++channel)
                    expected[channel * count + naiveBin(type, sampleAt(source, x, y, channel), count)] +=
                        std::abs(x - 15) + std::abs(y - 22) <= 20;
            }
            EXPECT_EQ(histogramOf(source, count), expected) << type << " in " << count;
        }
    }
}

TEST(Histogram, BorderCases)
{
    EXPECT_EQ(histogramOf(makeImage<uint8_t>(IMT_BILEVEL, 2, {0, 1}), 1), Counts{0});
    // The upper four bits are ignored, so the words are levels 1 and 4095 and fall into the first
    // and last bin.
    EXPECT_EQ(histogramOf(makeImage<uint16_t>(IMT_GRAY12, 2, {0xF001, 0xFFFF}), 2), (Counts{1, 1}));

    const OwnedImage floats = makeImage<float>(IMT_FLOAT, 5, {-1, NAN, 0.69F, 0.7F, INFINITY});
    // The bins are 0.35 wide. As a float, 0.7 is slightly less than the double 0.7, and division
    // alone would put it in bin 1 instead of 2. The values -1 and NaN are expected in bin 0,
    // infinity in the last.
    Image(floats.get()).setRange({0, 0.7});
    EXPECT_EQ(histogramOf(floats, 3), (Counts{2, 1, 2}));
    // A range without extent puts all five values into bin 0.
    Image(floats.get()).setRange({0.5, 0.5});
    EXPECT_EQ(histogramOf(floats, 3), (Counts{5, 0, 0}));

    Counts bins(1);
    EXPECT_EQ(HSTHISTOGRAM(InstanceId{4321}, bins.data(), 1, 0), IMGERR_BADIMAGE);
}

TEST(Histogram, CountsMoreOfOneLevelThanSixteenBitsHold)
{
    // The 280000 pixels exceed four times 65535, so a single level would overflow 16-bit counters
    // even when spread over four tables. The stripes put 140000 pixels on each of two levels.
    constexpr int kWidth = 700;
    constexpr int kHeight = 400;
    // One level everywhere, and stripes one pixel wide whose neighbours never repeat.
    for (const int levels : {1, 2}) {
        const OwnedImage image =
            makeImage<uint8_t>(IMT_GRAY, kWidth, kHeight, [&](int x, int) { return x % levels * 255; });
        Counts expected(256);
        expected[0] = kWidth * kHeight / levels;
        expected[255] += kWidth * kHeight - expected[0];
        EXPECT_EQ(histogramOf(image, 256), expected) << levels;
    }
}

TEST(Histogram, ColoursAreConvertedWithoutTouchingTheImage)
{
    const OwnedImage green = makeImage<Rgb>(IMT_RGB, 1, {{0, 255, 0}});
    // With 4 bins for each channel, hue 85 falls into bin 1, saturation 255 into bin 3 and
    // intensity 85 into bin 1. In HSV only the last differs, as the value is 255.
    EXPECT_EQ(histogramOf(green, 4, HSTRGB_HSI), (Counts{0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(histogramOf(green, 4, HSTRGB_HSV), (Counts{0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(histogramOf(green, 4, HSTRGB_YIQ), (Counts{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0}));
    // The bare mode 1 is expected to count as RGB: red in bin 0, green in bin 1, blue in bin 0.
    // That also shows the pixel has survived the conversions above.
    EXPECT_EQ(histogramOf(green, 2, 1), (Counts{1, 0, 0, 1, 1, 0}));
}

TEST(Histogram, CalibratedBinsHoldAreasOrStayUntouched)
{
    const OwnedImage image = createImage(4, 2, IMT_RGB);
    const OpenInstance source(image.get(), IMA_READ);
    const Owned<SpatialCal*, SCALDESTROY> cal(SCALCREATE());
    double scale = 4;
    SCALCONTROL(cal.get(), SCALC_SETSCALE, 0, 0, &scale);
    SCALSETHANDLEINST(source.id(), cal.get());
    failEach(Fault::Allocation, [&](Failure& failure) {
        Values bins(6, 7);
        const Status status =
            failure.during([&] { return HSTCALHISTOGRAM(source.id(), bins.data(), 2, HSTRGB_HSV); });
        EXPECT_EQ(status, failure.happened() ? IMGERR_NOMEMORY : IMG_OK);
        // With this scale a pixel has an area of 0.25, so the 8 pixels make 2 in the first bin of
        // each channel. After a failure the 7s must still be there.
        EXPECT_EQ(bins, failure.happened() ? Values(6, 7) : (Values{2, 0, 2, 0, 2, 0}));
    });
}

TEST(Cube, RedVariesSlowestAndCellsSaturate)
{
    // With side 2, levels up to 126 go to step 0 and those from 127 to step 1. The first pixel has
    // steps 1, 0, 0 and lands in cell 4; the other 300 have steps 0, 1, 1 and land in cell 3,
    // where a byte stops at 255.
    const OwnedImage image = makeImage<Rgb>(IMT_RGB, 301, 1, [](int x, int) {
        return x == 0 ? Rgb{127, 126, 0} : Rgb{10, 200, 130};
    });
    const OpenInstance source(image.get(), IMA_READ);
    const auto cubeOf = [&]<class Cell>(Cell) {
        std::vector<Cell> cube(8, 9);
        EXPECT_EQ(HSTCUBEHISTOGRAM(source.id(), cube.data(), 2, sizeof(Cell)), IMG_OK);
        return Counts(cube.begin(), cube.end());
    };
    EXPECT_EQ(cubeOf(uint8_t{}), (Counts{0, 0, 0, 255, 1, 0, 0, 0}));
    EXPECT_EQ(cubeOf(uint16_t{}), (Counts{0, 0, 0, 300, 1, 0, 0, 0}));
    EXPECT_EQ(cubeOf(uint32_t{}), cubeOf(uint16_t{}));

    const OwnedImage gray = createImage(1, 1, IMT_GRAY);
    uint8_t cell = 0;
    EXPECT_EQ(HSTCUBEHISTOGRAM(OpenInstance(gray.get(), IMA_READ).id(), &cell, 1, 1), IMGERR_BADARG);
}

TEST(Statistics, WorkedNumbers)
{
    HistStats stats{};
    HSTHISTOGRAMSTATS(Counts{0, 3, 0, 3, 0}.data(), 5, &stats);
    // Levels 1 and 3, three times each: the sum is 12, the mean 2 and the variance 30 / 6 - 4 = 1.
    EXPECT_EQ(fieldsOf(stats), (Values{12, 1, 3, 1, 2}));
    HSTHISTOGRAMSTATS(Counts{0, 0}.data(), 2, &stats);
    EXPECT_EQ(fieldsOf(stats), Values(5, -1));
    // The value 9 belongs to an empty bin and must not become the highest. The others, 6 and 2
    // with weight 0.5 each, have mean 4 and variance 20 - 16 = 4.
    HSTCALHISTOGRAMSTATS(Values{0, 0.5, 0.5}.data(), Values{9, 6, 2}.data(), 3, &stats);
    EXPECT_EQ(fieldsOf(stats), (Values{4, 2, 6, 2, 4}));
    HSTCALPROFILESTATS(Values{3, 7, -1, 3, 3, 3, 3, 3}.data(), 8, &stats);
    // The squares add up to 104, so the variance is 104 / 8 - 9 = 4.
    EXPECT_EQ(fieldsOf(stats), (Values{24, -1, 7, 2, 3}));
    HSTCALPROFILESTATS(nullptr, 0, &stats);
    EXPECT_EQ(fieldsOf(stats), Values(5, -1));
    // Equal values must give exactly 0, although 0.1 has no exact binary form and rounding
    // disturbs the sums.
    HSTCALPROFILESTATS(Values(3, 0.1).data(), 3, &stats);
    EXPECT_EQ(stats.standardDeviation, 0);
}

TEST(Profile, GivesTheSamplesOfEveryTypeChannelAfterChannel)
{
    // Runs backwards along the diagonal and includes both ends, which makes 10 samples, the first
    // at (9, 9).
    const std::array<POINT, 2> path{{{9, 9}, {0, 0}}};
    for (const PixelType type : kAllPixelTypes) {
        const OwnedImage image = randomImage(type, 20, 20);
        const OpenInstance source(image.get(), IMA_READ, {3, 2, 15, 15});
        Values expected;
        // The tens of i choose the channel and its units the step along the path, so 12 means the
        // second channel at (7, 7).
        for (int i = 0; i < 10 * channelsOf(type); ++i)
            expected.push_back(sampleAt(source, 9 - i % 10, 9 - i % 10, i / 10));
        Values values(expected.size());
        EXPECT_EQ(HSTCALPROFILE(source.id(), path.data(), values.data(), HSTRGB_RGB), IMG_OK);
        EXPECT_EQ(values, expected) << type;
    }
}

TEST(Profile, ConvertsThenCalibratesOrSaysWhyNot)
{
    const OwnedImage image = makeImage<Rgb>(IMT_RGB, 2, {{0, 255, 0}, {40, 40, 40}});
    const OpenInstance source(image.get(), IMA_READ);
    const Owned<IntensityCal*, ICALDESTROY> cal(ICALCREATE());
    double top = 510;
    // Level 255 is set to read 510, so every level is doubled.
    ICALCONTROL(cal.get(), ICALC_SETPOINT, 1, 1, &top);
    ICALSETHANDLEINST(source.id(), cal.get());

    std::array<POINT, 2> path{{{0, 0}, {1, 0}}};
    Values values(6);
    const auto measure = [&] { return HSTCALPROFILE(source.id(), path.data(), values.data(), HSTRGB_HSV); };
    failEach(Fault::Allocation, [&](Failure& failure) {
        const Status status = failure.during(measure);
        EXPECT_EQ(status, failure.happened() ? IMGERR_NOMEMORY : IMG_OK);
        // In HSV the green pixel is 85, 255, 255 and the gray one 0, 0, 40. Doubled and grouped by
        // channel, that makes 170, 0, then 510, 0, then 510, 80.
        EXPECT_EQ(values, failure.happened() ? Values(6) : (Values{170, 0, 510, 0, 510, 80}));
    });
    // The image is 2 pixels wide, so x = 2 lies just outside it.
    path[1].x = 2;
    EXPECT_EQ(measure(), IMGERR_BADARG);
}

} // namespace
} // namespace qv::test
