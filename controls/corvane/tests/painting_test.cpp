/*
 * Paints graphs on a test screen of 440 by 340 pixels and checks them by counting or locating
 * pixels of a colour. The fixture hides all parts around the curves, so that the plot area fills
 * kArea and expected positions can be worked out by hand; tests that need axes, numbers or a
 * legend switch them on. A typical test adds series, sets a style or range, calls paint() and then
 * looks at the screen. Layout results such as the plot area are read after painting, since
 * painting computes them.
 */
#include "controls/corvane/tests/fixture.h"
#include "controls/formatreal/format_real.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/text.h"
#include "testing/driver/driver.h"

#include <cfloat>
#include <cmath>

namespace qv::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// The area is 400 by 300 pixels, so in ranges of 0 to 100 one unit is 4 pixels across and 3 up.
// Painting also covers the pixels at the right and bottom edges, 420 and 320.
constexpr RECT kArea{20, 20, 420, 320};
// Placement 0 keeps markers off the lines, so that counts of red pixels measure the curve alone.
// The markers style draws them all the same.
constexpr PlotBlock kRedLine{.name = {"Red", kRed}, .markerPlacement = 0};

using Numbers = std::vector<int>;

class GraphPainting : public GraphFixture {
protected:
    GraphPainting()
    {
        driver.settle();
        set(GRC_SHOW, 0);
    }

    void paint() { GRGRAPHPAINT(graph, dc, &kArea, nullptr, true); }

    // Fixed scaling is needed for the range to count; under the other kinds it follows the plots.
    void fixRange(GraphAxisIndex axis, GraphRange range)
    {
        set(GRC_SCALING, axis, GRSCALE_FIXED);
        setData(GRC_RANGE, axis, range);
    }

    /// With nothing around the plot area, the pixel of a point in ranges of 0 to 100.
    static POINT pixelOf(int x, int y) { return makePoint(kArea.left + 4 * x, kArea.bottom - 3 * y); }

    // The square searched has sides of 2 * reach + 1 pixels, so a reach of 3 covers 49.
    int countNear(POINT point, int reach, COLORREF colour = kRed)
    {
        return driver.countPixels(inflated(rectAt(point.x, point.y, 1, 1), reach, reach), colour);
    }

    /// Where a strip one pixel wide or high has the colour, from its start.
    Numbers placesOf(COLORREF colour, const RECT& strip)
    {
        const std::vector<COLORREF> pixels = driver.pixels(strip);
        Numbers places;
        for (int index = 0; index < std::ssize(pixels); ++index) {
            if (pixels[index] == colour)
                places.push_back(index);
        }
        return places;
    }

    // One pixel wider than the area, to take in its right edge.
    static RECT rowAt(int y) { return rectAt(kArea.left, y, widthOf(kArea) + 1, 1); }

    int hit(int x, int y)
    {
        // The region stays -1 if the call writes nothing.
        const POINT point = makePoint(x, y);
        int32_t region = -1;
        GRGRAPHPOINTHIT(graph, dc, &kArea, &point, &region);
        return region;
    }

    // Declared before the context, so that the screen exists first and is destroyed last.
    Driver driver{440, 340};
    WindowContext dc{HWND{}};
};

TEST_F(GraphPainting, GridLinesLieAtRoundValues)
{
    // Each row is a range, a tick count and the lines expected, in pixels from the left edge. From
    // 0 to 97 the lines are 20 apart, so the second lies at 20 / 97 * 400, about 82. In the
    // reversed range 50 is at the left and 0 at 50 / 80 * 400, which is 250. A line at the far
    // end, such as 1 at pixel 400, is not expected. A NaN limit or a span that overflows gives no
    // lines.
    const std::tuple<GraphRange, int, Numbers> cases[] = {
        {{0, 1}, 7, {0, 40, 80, 120, 160, 200, 240, 280, 320, 360}},
        {{0, 97}, 5, {0, 82, 165, 247, 330}},
        {{-30, 50}, 0, {150}},
        {{50, -30}, 2, {0, 250}},
        {{3, 3}, 7, {0}},
        {{0, NAN}, 7, {}},
        {{-DBL_MAX, DBL_MAX}, 7, {}},
        {{0, DBL_TRUE_MIN}, 7, {0}}};
    set(GRC_SHOW, GRSHOW_GRID);
    for (const auto& [range, count, expected] : cases) {
        fixRange(GRAXIS_X, range);
        set(GRC_TICKCOUNT, GRAXIS_X, count);
        paint();
        EXPECT_EQ(placesOf(kWhite, rowAt(35)), expected) << range.minimum << " to " << range.maximum;
    }
}

TEST_F(GraphPainting, TooManyTicksAreThinnedOutOverTheWholeAxis)
{
    set(GRC_SHOW, GRSHOW_GRID);
    set(GRC_TICKCOUNT, GRAXIS_X, INT16_MAX);
    paint();
    const Numbers lines = placesOf(kWhite, rowAt(35));
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.back(), 380);
}

TEST_F(GraphPainting, MarksAndNumbersTakeTheColourOfTheirLabel)
{
    setData(GRC_XLABEL, 0, GraphTextItem{"", kRed});
    setData(GRC_YLABEL, 0, GraphTextItem{"", kGreen});
    fixRange(GRAXIS_X, {0, 100});
    set(GRC_TICKCOUNT, GRAXIS_X, 2);
    // The X axis has major marks at 0, 50 and 100, and one minor mark in each gap makes five. The
    // Y axis from 0 to 1 has a mark at each tenth, so 11 become 21.
    for (const auto& [marks, count] : {std::pair{GRSHOW_MAJORTICKS, 3}, {GRSHOW_ALLTICKS, 5}}) {
        set(GRC_SHOW, marks | GRSHOW_NUMBERS);
        paint();
        // Marks and numbers take room from the plot area, so it is read again after each painting.
        const RECT plot = get<RECT>(GRC_PLOTAREA);
        // Places count from the start of the strip, so kArea.left is added before they are
        // compared with the plot area.
        const Numbers across = placesOf(kRed, rowAt(plot.bottom + 3));
        ASSERT_EQ(across.size(), count);
        EXPECT_EQ(across.front() + kArea.left, plot.left);
        EXPECT_EQ(across.back() + kArea.left, plot.right);
        EXPECT_EQ(placesOf(kGreen, rectAt(plot.left - 3, 0, 1, 340)).size(), count == 3 ? 11 : 21);
    }

    // A number is drawn right of the last mark, and ".5" cut to an integer reads as "0" does.
    const RECT plot = get<RECT>(GRC_PLOTAREA);
    // The square has 49 pixels, and fewer black ones mean that part of a number lies there.
    EXPECT_LT(countNear(makePoint(plot.right + 6, plot.bottom + 13), 3, kBlack), 49);
    // Numbers are compared as pictures of 24 by 14 pixels below the marks. The range of 0.5 to 0.5
    // puts its single number at the left end, where the 0 was.
    const auto numberAt = [&](int x) { return driver.pixels(rectAt(x - 12, plot.bottom + 7, 24, 14)); };
    const auto zero = numberAt(plot.left);
    fixRange(GRAXIS_X, {0.5, 0.5});
    paint();
    EXPECT_NE(numberAt(plot.left), zero);
    set(GRC_NUMBERKIND, GRAXIS_X, GRNUMBERS_INTEGER);
    paint();
    EXPECT_EQ(numberAt(plot.left), zero);
}

TEST_F(GraphPainting, EveryStyleWithEveryPartStaysInItsRectangle)
{
    constexpr COLORREF kColours[] = {RGB(255, 80, 80), RGB(80, 220, 80), RGB(90, 160, 255), RGB(255, 220, 60),
                                     RGB(230, 120, 255)};
    for (uint32_t marker = GRMARKER_SQUARE; marker <= GRMARKER_POINT; ++marker) {
        // Each curve lies 12 above the one before it at the same x, which keeps the marker types
        // apart.
        const double lift = 12.0 * (marker - GRMARKER_SQUARE);
        const std::string name = "Plot " + std::to_string(marker);
        // The high word holds the kind of placement and the low word a point's index, which
        // GRPLACE_ALL does not need.
        PlotBlock block{.markerType = marker, .markerPlacement = MAKELONG(0, GRPLACE_ALL)};
        copyText(block.name.text, name);
        block.name.colour = kColours[marker % std::size(kColours)];
        addPoints({0, 20, 40, 60, 80, 100}, {lift + 5, lift + 12, lift + 8, lift + 15, lift + 10, lift + 18},
                  block);
    }
    setData(GRC_HORZREFERENCE, 0, 50.0);
    setData(GRC_VERTREFERENCE, 0, 30.0);
    set(GRC_SHOW, 0x07FF);
    const RECT outside = inflated(kArea, 10, 10);
    for (const int style : {GRSTYLE_LINES, GRSTYLE_BARS, GRSTYLE_MARKERS}) {
        set(GRC_STYLE, style);
        fillRect(dc, outside, kGray);
        paint();
        const RECT painted = makeRect(kArea.left, kArea.top, kArea.right + 1, kArea.bottom + 1);
        // The grey left in the whole picture, less the grey inside the painted rectangle, must be
        // the full frame around it: 420 * 320 - 401 * 301, or 13699 pixels. One pixel drawn
        // outside makes it fail.
        EXPECT_EQ(driver.countPixels(outside, kGray) - driver.countPixels(painted, kGray),
                  widthOf(outside) * heightOf(outside) - widthOf(painted) * heightOf(painted))
            << style;
        driver.savePicture("pictures/corvane_style" + std::to_string(style) + ".png");
    }
}

TEST_F(GraphPainting, TheNumberColumnIsAsWideAsTheNumbersWidth)
{
    set(GRC_SHOW, GRSHOW_NUMBERS);
    // The left edge of the plot area moves with the number column and so measures its width. The
    // flags leave it where it is, and only the larger width moves it.
    const auto plotLeft = [&](uint16_t format) {
        set(GRC_NUMBERFORMAT, GRAXIS_Y, format);
        paint();
        return get<RECT>(GRC_PLOTAREA).left;
    };
    const int eight = plotLeft(8);
    EXPECT_EQ(plotLeft(8 | FMTR_EXPONENT | FMTR_PLUS), eight);
    EXPECT_EQ(plotLeft(8 | FMTR_INTEGER), eight);
    EXPECT_GT(plotLeft(12), eight);
}

TEST_F(GraphPainting, LinesJoinThePointsThatCanBeDrawn)
{
    // Two pieces remain, from 10 to 30 and from 70 to 90, each 20 * 4 = 80 pixels long. The point
    // at 1e6 and the NaN break the line, and the point at 99 has no drawable neighbour to join.
    const Series& series = addPoints({10, 30, 50, 70, 90, 95, 99}, {50, 50, 1e6, 50, 50, NAN, 50}, kRedLine);
    paint();
    EXPECT_EQ(driver.countPixels(kArea, kRed), 160);
    EXPECT_EQ(driver.pixel(pixelOf(20, 50)), kRed);
    EXPECT_EQ(driver.pixel(pixelOf(80, 50)), kRed);
    // A plot with points gets requests 0, 1 and 2. The next test shows that an empty one gets no 2
    // and a hidden one only the 0.
    EXPECT_EQ(series.requests, (Numbers{0, 1, 2}));

    GRPLOTCONTROL(series.plot, GRPC_LINESTYLE | GRC_SET, GRLINE_DOUBLE, 0, nullptr);
    paint();
    EXPECT_EQ(driver.countPixels(kArea, kRed), 320);
    GRPLOTCONTROL(series.plot, GRPC_LINESTYLE | GRC_SET, PS_DOT, 0, nullptr);
    paint();
    // Dots cover about half of the 160 pixels; the tolerance allows for where the pattern starts
    // and ends.
    EXPECT_NEAR(driver.countPixels(kArea, kRed), 80, 20);
}

TEST_F(GraphPainting, PlotsWithNothingToShowDrawNothing)
{
    // This plot has no data procedure at all, and painting must pass over it.
    GRPLOTCREATE(graph, &kRedLine);
    const Series& empty = addPoints({}, {}, kRedLine);
    const Series& hidden = addPoints({0, 99}, {0, 99}, {.visible = 0});
    paint();
    EXPECT_EQ(driver.countPixels(kArea, kBlack), 400 * 300);
    EXPECT_EQ(empty.requests, (Numbers{0, 1}));
    EXPECT_EQ(hidden.requests, Numbers{0});
}

TEST_F(GraphPainting, MarkersFollowThePlacementUnlessTheyAreTheStyle)
{
    // With the null line style any red pixel belongs to a marker.
    const Series& series = addPoints({20, 50, 80}, {50, 50, 50}, {.name = {"", kRed}, .lineStyle = PS_NULL});
    const std::tuple<GraphStyle, GraphMarkerPlacement, Numbers> cases[] = {
        {GRSTYLE_LINES, GRPLACE_NONE, {}},
        {GRSTYLE_LINES, GRPLACE_ALL, {20, 50, 80}},
        {GRSTYLE_LINES, GRPLACE_AT, {50}},
        {GRSTYLE_LINES, GRPLACE_UPTO, {20, 50}},
        {GRSTYLE_MARKERS, GRPLACE_NONE, {20, 50, 80}}};
    for (const auto& [style, placement, expected] : cases) {
        set(GRC_STYLE, style);
        // The low word names point 1, at x = 50. GRPLACE_AT marks just that point, and
        // GRPLACE_UPTO marks points 0 and 1.
        GRPLOTCONTROL(series.plot, GRPC_MARKERPLACEMENT | GRC_SET, 0, MAKELONG(1, placement), nullptr);
        paint();
        Numbers marked{20, 50, 80};
        // The points are 120 pixels apart, so a square of 15 pixels sees one marker at most.
        std::erase_if(marked, [&](int x) { return countNear(pixelOf(x, 50), 7) == 0; });
        EXPECT_EQ(marked, expected) << placement;
    }
}

TEST_F(GraphPainting, BarsMeetHalfwayAndAreCutToThePlotArea)
{
    set(GRC_STYLE, GRSTYLE_BARS);
    // The bars meet at 25, 50 and 75, and the outer ones reach the edges of the plot area. A value
    // of 20 is 60 pixels high, 1e9 is cut to the full 300, and -5 shows nothing.
    addPoints({10, 40, 60, 90}, {20, 1e9, -5, 50}, kRedLine);
    paint();
    const std::pair<int, int> heights[] = {{0, 60}, {24, 60}, {26, 300}, {49, 300},
                                           {51, 0}, {74, 0},  {76, 150}, {99, 150}};
    for (const auto& [x, height] : heights)
        EXPECT_EQ(driver.countPixels(rectAt(pixelOf(x, 0).x, 0, 1, 340), kRed), height) << x;
}

TEST_F(GraphPainting, ValuesAreReadOrComputedByTheirType)
{
    // Packing puts the fields at offsets 1, 3 and 7 in a record of 11 bytes, so the values must be
    // read correctly from odd addresses and with an odd stride.
    struct [[gnu::packed]] Record {
        char gap = 0;
        int16_t small = -30;
        int32_t large = -70000;
        float real = 2.5F;
    };
    const Record records[2] = {{0, 0, 0, 0}, {}};
    constexpr int16_t kStride = sizeof(Record);
    // The number after each description is the value expected for the second point. Computed
    // integers are cut before they are added and then wrap: 32767.9 and 2.9 give 32767 + 2 =
    // 32769, which is -32767 in 16 bits. NaN counts as 0 there, so adding -1 gives the largest
    // unsigned value. A missing pointer or the unknown type 6 reads as 0.
    const std::pair<PlotDataDesc, double> cases[] = {
        {{GRDATA_INT16, records, 1, kStride}, -30},
        {{GRDATA_UINT16, records, 1, kStride}, 65506},
        {{GRDATA_INT32, records, 3, kStride}, -70000},
        {{GRDATA_UINT32, records, 3, kStride}, 4294897296},
        {{GRDATA_FLOAT, records, 7, kStride}, 2.5},
        {{GRDATA_COMPUTED | GRDATA_INT16, nullptr, 0, 0, 32767.9, 2.9}, -32767},
        {{GRDATA_COMPUTED | GRDATA_UINT16, nullptr, 0, 0, 1, -3}, 65534},
        {{GRDATA_COMPUTED | GRDATA_INT32, nullptr, 0, 0, 70000.5, -1.5}, 69999},
        {{GRDATA_COMPUTED | GRDATA_UINT32, nullptr, 0, 0, NAN, -1}, 4294967295},
        {{GRDATA_COMPUTED | GRDATA_FLOAT, nullptr, 0, 0, 0.25, 0.5}, 0.75},
        {{GRDATA_DOUBLE}, 0},
        {{6, records, 1, kStride}, 0}};
    set(GRC_STYLE, GRSTYLE_MARKERS);
    Series& series = addPoints({10, 50}, {0, 0}, kRedLine);
    for (const auto& [values, second] : cases) {
        series.info.values[GRAXIS_Y] = values;
        // A range of half a unit either way puts the expected value at mid-height whatever its
        // size, so one pixel position serves all types.
        fixRange(GRAXIS_Y, {second - 0.5, second + 0.5});
        paint();
        EXPECT_GT(countNear(pixelOf(50, 50), 1), 0) << values.type;
    }
}

TEST_F(GraphPainting, WindowsAndOwnRangesPlaceTheCurves)
{
    set(GRC_STYLE, GRSTYLE_MARKERS);
    // The window shows the fractions 0.2 to 0.6 of the X range, so x = 30 lands at (0.3 - 0.2) /
    // 0.4, a quarter of the way across.
    setData(GRC_WINDOW, GRAXIS_X, GraphRange{0.2, 0.6});
    set(GRC_SCALING, GRAXIS_Y, GRSCALE_EACHPLOT);
    // Scaled by its own range, 20 of 25 lies at 80 percent of the height, while the second plot's
    // 20 of 100 lies at 20 percent.
    addPoints({30}, {20}, kRedLine).info.ranges[GRAXIS_Y] = {0, 25};
    addPoints({50}, {20}, kRedLine);

    const auto convert = [&](GraphControl code, uint16_t axis, double value) {
        GRGRAPHCONTROL(graph, code, axis, 0, &value);
        return value;
    };
    EXPECT_EQ(convert(GRC_TOFRACTION, GRAXIS_X, 100), 0.2) << "there is no plot area yet";
    paint();
    EXPECT_GT(countNear(pixelOf(25, 80), 1), 0);
    EXPECT_GT(countNear(pixelOf(75, 20), 1), 0);
    EXPECT_EQ(get<RECT>(GRC_PLOTAREA), kArea);
    // Pixels count from the edge of the plot area: 100 of 400 is a quarter of the window, so 0.2 +
    // 0.4 / 4 = 0.3.
    EXPECT_DOUBLE_EQ(convert(GRC_TOFRACTION, GRAXIS_X, 100), 0.3);
    EXPECT_DOUBLE_EQ(convert(GRC_TOPIXELS, GRAXIS_X, 0.5), 300);
    EXPECT_DOUBLE_EQ(convert(GRC_TOPIXELS, GRAXIS_Y, 0.5), 150);
    EXPECT_EQ(convert(GRC_TOPIXELS, GRAXIS_Z, 0.5), 0);
}

TEST_F(GraphPainting, ReferenceLinesAreDottedAndOnlyInsideThePlotArea)
{
    set(GRC_SHOW, GRSHOW_HORZREFERENCE | GRSHOW_VERTREFERENCE);
    setData(GRC_HORZREFERENCE, 0, 0.2);
    // 1.02 lies just outside the range of 0 to 1, so this line must not appear. The count over the
    // whole screen then finds only the dots of the horizontal one.
    setData(GRC_VERTREFERENCE, 0, 1.02);
    paint();
    const int dots = driver.countPixels(rowAt(pixelOf(0, 20).y), kWhite);
    EXPECT_NEAR(dots, 200, 50);
    EXPECT_EQ(driver.countPixels({0, 0, 440, 340}, kWhite), dots);
}

TEST_F(GraphPainting, TheContextIsLeftAsItWasAndOnlyTheFillAreaIsFilled)
{
    set(GRC_BACKGROUND, 0, kGreen);
    SetViewportOrg(dc, 10, 10);
    const RECT fillArea{0, 0, 5, 5};
    GRGRAPHPAINT(graph, dc, &kArea, nullptr, false);
    GRGRAPHPAINT(graph, dc, &kArea, &fillArea, true);
    // The first call may not fill anything, and the second fills its rectangle with both edges
    // included, 6 by 6 pixels, wherever the viewport's origin has moved it.
    EXPECT_EQ(driver.countPixels({0, 0, 440, 340}, kGreen), 6 * 6);
    // Both functions answer the previous setting, which must still be the default.
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
}

TEST_F(GraphPainting, HitsFollowTheLayout)
{
    set(GRC_SHOW, 0x00FF);
    set(GRC_NUMBERFORMAT, GRAXIS_Y, 0x4008);
    for (const COLORREF colour : {kWhite, kGreen, kRed})
        addPlot({}, {}, {.name = {"", colour}});
    paint();
    const RECT plot = get<RECT>(GRC_PLOTAREA);
    // Only the title lies above the plot area, so this is the height of one line of text.
    const int line = plot.top - kArea.top;
    EXPECT_NEAR(kArea.bottom - plot.bottom, 5 * line + 6, 3)
        << "three lines of legend, label, numbers, marks";

    Numbers down, across;
    for (int step = 0; step < 440; ++step) {
        down.push_back(hit(200, step));
        across.push_back(hit(step, 100));
    }
    // Runs of equal answers shrink to one, which leaves the order in which the regions are
    // crossed. Region 11, met on both scans, is the plot area, and 0 is everything outside.
    for (Numbers* regions : {&down, &across})
        regions->erase(std::unique(regions->begin(), regions->end()), regions->end());
    EXPECT_EQ(down, (Numbers{0, 1, 11, 6, 4, 2, 10, 0}));
    EXPECT_EQ(across, (Numbers{0, 3, 5, 7, 11, 0}));

    // Legend entries fill two columns row by row: the second plot is at the right of the upper row
    // and the third at the left of the row below.
    EXPECT_GT(countNear(makePoint(220 + line / 2, kArea.bottom - 3 * line / 2), 2, kGreen), 0);
    EXPECT_GT(countNear(makePoint(20 + line / 2, kArea.bottom - line / 2), 2, kRed), 0);
}

TEST_F(GraphPainting, ADataProcedureMayDestroyTheGraph)
{
    const PlotBlock block{.dataProc = [](int16_t request, PlotHandle plot, PlotDataInfo* info) -> int16_t {
        GraphHandle owner;
        // The owner is asked for first, because destroying the graph destroys this plot as well.
        GRPLOTCONTROL(plot, GRPC_OWNER, 0, 0, &owner);
        info->count = 2;
        return request == GRREQUEST_BEGIN ? GRGRAPHDESTROY(owner) : 0;
    }};
    GRPLOTCREATE(graph, &block);
    const Series& later = addPoints({0}, {0}, kRedLine);
    paint();
    // The second plot gets its first request but is never asked for points once the graph is gone.
    EXPECT_EQ(later.requests, Numbers{0});
}

TEST_F(GraphPainting, MarkersAreScaledFromTheirGrid)
{
    const auto drawn = [&](uint32_t type) {
        fillRect(dc, kArea, kWhite);
        GRDRAWMARKER(dc, type, 150, 150, 180, 180);
        return driver.pixels(kArea);
    };
    drawn(GRMARKER_CROSS);
    // The marker's grid of 15 units is stretched over 180 pixels, 12 to a unit, starting at 150 -
    // 90 = 60. Column 7 is at 60 + 84 = 144, and the stroke from 1 to 14 runs from 72 up to, but
    // not including, 228.
    EXPECT_EQ(placesOf(kBlack, rowAt(100)), Numbers{144 - kArea.left});
    const Numbers stroke = placesOf(kBlack, rowAt(156));
    EXPECT_EQ(std::pair(stroke.front() + kArea.left, stroke.back() + kArea.left), std::pair(72, 227));
    EXPECT_EQ(drawn(9), drawn(GRMARKER_SQUARE));

    // A custom marker is the number of its lines, then four coordinates for each. These two lines
    // are those of the built-in cross.
    const int16_t cross[] = {2, 7, 1, 7, 14, 1, 7, 14, 7};
    const OwnedGlobal block(GlobalAlloc(GHND, sizeof cross));
    const uint32_t custom = MAKELONG(GRMARKER_CUSTOM, block.get().value);
    std::ranges::copy(cross, Locked<int16_t>(block.get()).items().begin());
    EXPECT_EQ(drawn(custom), drawn(GRMARKER_CROSS));
    EXPECT_EQ(GRDRAWMARKER(dc, custom, 0, 0, 0, 0), 0) << "it is unlocked again";

    *Locked<int16_t>(block.get()) = 3;
    // The first block now announces three lines but holds only two, and the second handle belongs
    // to no block. Neither may draw anything, not even the lines that are there.
    for (const uint32_t bad : {custom, uint32_t(MAKELONG(GRMARKER_CUSTOM, 999))})
        EXPECT_EQ(std::ranges::count(drawn(bad), kBlack), 0);
}

} // namespace
} // namespace qv::test
