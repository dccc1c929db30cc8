/*
 * Drives the exported intensity functions and checks tables, looked-up values and refusals. Each
 * test starts with a new calibration, which maps the levels 0 to 255 to themselves, and changes it
 * step by step, so later expectations build on earlier settings. The fixture's helpers pack the
 * arguments of a code, and expectLevels reads results as 8-bit gray samples through ICALLOOKUP.
 */
#include "analysis/vexcal/vexcal.h"
#include "testing/faults.h"

#include <cmath>
#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::DoubleNear;
using ::testing::Each;
using ::testing::Pointwise;
using Values = std::vector<double>;

class Intensity : public ::testing::Test {
protected:
    // Passes 1 as a, so ICALC_SETPOINT changes the y of point b.
    Status set(IntensityControl code, double value, int32_t b = 0)
    {
        return ICALCONTROL(cal.get(), code, 1, b, &value);
    }

    Status choose(IntensityControl code, int16_t a, int32_t b = 0)
    {
        return ICALCONTROL(cal.get(), code, a, b, nullptr);
    }

    Status setPoints(std::vector<CalPoint> points)
    {
        return ICALCONTROL(cal.get(), ICALC_SETPOINTS, static_cast<int16_t>(points.size()), 0, points.data());
    }

    template <class T = double>
    T get(IntensityControl code)
    {
        T value{};
        ICALCONTROL(cal.get(), code, 0, 0, &value);
        return value;
    }

    Values table()
    {
        Values entries(get<int16_t>(ICALC_GETTABLESIZE));
        ICALCONTROL(cal.get(), ICALC_GETTABLE, 0, 0, entries.data());
        return entries;
    }

    template <class Sample>
    Values lookUp(int16_t type, const std::vector<Sample>& samples)
    {
        Values values(samples.size());
        // The count is in pixels, and an RGB pixel takes three samples.
        const size_t count = samples.size() / (type == IMT_RGB ? 3 : 1);
        EXPECT_EQ(ICALLOOKUP(cal.get(), type, samples.data(), count, values.data()), IMG_OK);
        return values;
    }

    void expectLevels(const std::vector<uint8_t>& levels, const Values& expected)
    {
        EXPECT_THAT(lookUp(IMT_GRAY, levels), Pointwise(DoubleNear(1e-9), expected));
    }

    Owned<IntensityCal*, ICALDESTROY> cal{ICALCREATE()};
};

TEST_F(Intensity, TwoPointsMakeALineOrAThreshold)
{
    expectLevels({0, 77, 255}, {0, 77, 255});
    setPoints({{0, 0}, {100, 50}});
    expectLevels({1, 200}, {0.5, 100});
    set(ICALC_SETPOINT, -100, 1);
    EXPECT_EQ(get(ICALC_GETMINVALUE), -255);
    setPoints({{50, 20}, {50, 10}});
    expectLevels({49, 50}, {20, 10});
}

TEST_F(Intensity, MorePointsAreJoinedByPolynomialsAndContinuedInStraightLines)
{
    // The repeated point is dropped. Order 2 puts a parabola through all three points for the
    // first gap, 25 at 50, but the last gap has only its two ends: 250 at 150, and on at 3 per
    // level to 550 at 250.
    setPoints({{0, 0}, {100, 100}, {100, 100}, {200, 400}});
    expectLevels({50, 100, 150, 250}, {25, 100, 250, 550});

    choose(ICALC_SETORDER, 3);
    // Outside 1 to 10, so the order stays 3.
    choose(ICALC_SETORDER, 11);
    setPoints({{10, 1}, {20, 8}, {30, 27}, {40, 64}, {50, 125}});
    expectLevels({25, 35, 15, 0}, {15.625, 42.875, 3, 1 - 10 * 0.16});
}

TEST_F(Intensity, PointsOutsideTheRangeStayOutOfTheTable)
{
    choose(ICALC_SETORDER, 1);
    setPoints({{-9e9, 7}, {-500, 3}, {-100, 0}, {100, 200}, {1100, 0}});
    expectLevels({0, 100, 200}, {100, 200, 180});
    setPoints({{300, 300}, {400, 1}, {500, 500}});
    expectLevels({0, 255}, {0, 255});

    const Values before = table();
    set(ICALC_SETHIGH, 0);
    // With low and high both 0 the step is 0, and neither mode touches the table.
    choose(ICALC_SETMODE, ICAL_OPTDENS);
    EXPECT_EQ(table(), before);
}

TEST_F(Intensity, OpticalDensity)
{
    choose(ICALC_SETMODE, ICAL_OPTDENS);
    expectLevels({0, 1, 255}, {std::log10(255), std::log10(255), 0});
    set(ICALC_SETBLACK, 20);
    set(ICALC_SETWHITE, 120);
    expectLevels({0, 30, 120, 200}, {2, 1, 0, 0});

    // White below black is refused, but the setting stays and the table keeps its old entries.
    EXPECT_EQ(set(ICALC_SETWHITE, 10), IMGERR_BADARG);
    EXPECT_EQ(get(ICALC_GETWHITE), 10);
    expectLevels({30}, {1});

    set(ICALC_SETBLACK, -100);
    set(ICALC_SETWHITE, 900);
    // Black at -100 and white at 900 span 1000; level 0 is 100 above black, so it gets log10(1000
    // / 100) = 1.
    expectLevels({0, 150}, {1, std::log10(4)});
    EXPECT_DOUBLE_EQ(get(ICALC_GETMAXVALUE), 1);
}

TEST_F(Intensity, EveryTypeIsLookedUpDirectlyOrInterpolated)
{
    setPoints({{0, 10}, {1, 12}});
    set(ICALC_SETHIGH, 510);
    // Entry i stands for pixel value 2 * i, yet 8-bit samples pick entry i itself: 1 gives 10 + 2
    // * 2 = 14. The 12-bit sample 255 below is interpolated as a pixel value and gives 520.
    EXPECT_EQ(lookUp<uint8_t>(IMT_RGB, {0, 1, 2}), (Values{10, 14, 18}));
    EXPECT_EQ(lookUp<uint16_t>(IMT_GRAY12, {255, 4000}), (Values{520, 1030}));
    // The second byte only brings the count to 2; the pixels are the top two bits of 0x40, and the
    // set one takes the last entry.
    EXPECT_EQ(lookUp<uint8_t>(IMT_BILEVEL, {0x40, 0}), (Values{10, 1030}));
    EXPECT_EQ(lookUp<float>(IMT_FLOAT, {-5, 127.5, INFINITY}), (Values{10, 265, 1030}));
    EXPECT_EQ(lookUp<double>(6, {255}), Values{520});

    set(ICALC_SETHIGH, 8190);
    choose(ICALC_SETTABLESIZE, 4096);
    EXPECT_EQ(lookUp<uint16_t>(IMT_GRAY12, {1, 65535}), (Values{14, 16390}));
    set(ICALC_SETLOW, 8190);
    EXPECT_EQ(lookUp<uint16_t>(IMT_GRAY12, {3}), Values{3});
    cal.reset();
    EXPECT_EQ(lookUp<uint8_t>(IMT_BILEVEL, {0x40, 0}), (Values{0, 1}));
}

TEST_F(Intensity, ADeferredSettingWaitsForTheNextRebuild)
{
    choose(ICALC_SETTABLESIZE, 32767, 1);
    set(ICALC_SETLOW, 55, 1);
    EXPECT_THAT(table(), Each(0));
    choose(ICALC_SETTABLESIZE, 3);
    // The step is (255 - 55) / 2 = 100, so the deferred low has taken effect.
    EXPECT_EQ(table(), (Values{55, 155, 255}));
}

TEST_F(Intensity, BadArgumentsAreRefused)
{
    for (const Status status :
         {choose(ICALC_SETMODE, -1), choose(ICALC_SETMODE, 2), choose(ICALC_SETTABLESIZE, 1),
          setPoints({{0, 0}}), set(ICALC_GETPOINT, 0, 2), set(ICALC_SETPOINT, 0, -1),
          choose(ICALC_GETTABLE, 0), set(IntensityControl{27}, 0),
          ICALCONTROL(nullptr, ICALC_SETORDER, 1, 0, nullptr)})
        EXPECT_EQ(status, IMGERR_BADARG);
    EXPECT_EQ(choose(ICALC_GETORDER, 0), IMG_OK);
}

TEST_F(Intensity, RunningOutOfMemoryKeepsTheTable)
{
    failEach(Fault::Allocation, [&](Failure& failure) {
        const Owned<IntensityCal*, ICALDESTROY> made(failure.during(ICALCREATE));
        EXPECT_EQ(!made, failure.happened());
    });
    // Two points would go straight to fitLine; three also reach the copy that fitPolynomials
    // allocates. Level 9 tells the old table, 9, from the new one, 5.
    std::array<CalPoint, 3> points{{{0, 5}, {1, 5}, {2, 5}}};
    failEach(Fault::Allocation, [&](Failure& failure) {
        const Status status =
            failure.during([&] { return ICALCONTROL(cal.get(), ICALC_SETPOINTS, 3, 0, points.data()); });
        EXPECT_EQ(status, failure.happened() ? IMGERR_NOMEMORY : IMG_OK);
        expectLevels({9}, {failure.happened() ? 9.0 : 5.0});
    });
}

} // namespace
} // namespace qv::test
