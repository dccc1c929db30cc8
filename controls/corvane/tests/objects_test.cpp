/*
 * Checks how graphs and plots are created, set, refused, ordered and destroyed, by calling the
 * library's GR functions and reading the answers back without painting. The tests work on the base
 * fixture's graph, through helpers that take a control code, an index and a value. Plots belong to
 * a graph in a definite order, which the shared helper walks with two control codes. Series
 * objects from addPlot record the requests made of their plots, so a test can also see which plots
 * were left alone.
 */
#include "controls/corvane/tests/fixture.h"
#include "platform/kernel/resource.h"
#include "testing/faults.h"

#include <cmath>

namespace qv::test {
namespace {

class GraphObjects : public GraphFixture {
protected:
    // Each answer is the index of the next question, and a null handle ends the walk, so a graph
    // without plots gives an empty vector.
    std::vector<PlotHandle> listed()
    {
        std::vector<PlotHandle> plots;
        for (auto plot = get<PlotHandle>(GRC_FIRSTPLOT); plot;
             plot = get<PlotHandle>(GRC_NEXTPLOT, plot.value))
            plots.push_back(plot);
        return plots;
    }
};

TEST_F(GraphObjects, ANewGraphHasItsDefaults)
{
    // The table is indexed by control code, so its order must stay that of codes 0 to 4.
    const char* texts[] = {"Graph", "X-Axis", "Y-Axis", "Z-Axis", "Legend"};
    for (int code = 0; code < 5; ++code)
        EXPECT_STREQ(get<GraphTextItem>(GraphControl(code)).text, texts[code]);
    EXPECT_EQ(get<uint16_t>(GRC_SHOW), 0x00FF);
    EXPECT_EQ(get<int16_t>(GRC_TICKCOUNT, GRAXIS_Z), 7);
    EXPECT_EQ(get<GraphRange>(GRC_RANGE, GRAXIS_Y), (GraphRange{0, 1}));
}

TEST_F(GraphObjects, EachCodeSetsItsFieldOfTheGraph)
{
    setData(GRC_YLABEL, 0, GraphTextItem{"Count"});
    set(GRC_STYLE, 2);
    set(GRC_BACKGROUND, 0, 0x123456);
    set(GRC_SCALING, GRAXIS_Y, 0x70003);
    set(GRC_TICKCOUNT, GRAXIS_Y, 11);
    set(GRC_NUMBERKIND, GRAXIS_Y, 0);
    set(GRC_NUMBERFORMAT, GRAXIS_Y, 0x1005);
    setData(GRC_HORZREFERENCE, 0, 1.5);
    setData(GRC_VERTREFERENCE, 0, 2.5);
    set(GRC_USERVALUE, 7, -9);

    GraphBlock block;
    ASSERT_EQ(GRGRAPHCONTROL(graph, GRC_BLOCK, 0, toParam(&block), nullptr), GRERR_OK);
    const GraphAxis& y = block.axes[GRAXIS_Y];
    EXPECT_STREQ(block.labels[GRAXIS_Y].text, "Count");
    EXPECT_EQ(std::tuple(block.style, block.background, block.userValues[7]), std::tuple(2, 0x123456U, -9));
    // Scaling was set to 0x70003 and reads back as 3: the high word is dropped.
    EXPECT_EQ(std::tuple(y.scaling, y.tickCount, y.numberKind, y.numberFormat), std::tuple(3, 11, 0, 0x1005));
    EXPECT_EQ(std::pair(block.horizontalReference, block.verticalReference), std::pair(1.5, 2.5));

    // The block was read before this plot existed, so writing it back shows that a whole block
    // replaces the style but leaves the list of plots alone.
    const PlotHandle plot = GRPLOTCREATE(graph, nullptr);
    block.style = 1;
    set(GRC_BLOCK, 0, toParam(&block));
    EXPECT_EQ(get<uint16_t>(GRC_STYLE), 1);
    EXPECT_EQ(listed(), std::vector{plot});
}

TEST_F(GraphObjects, EachCodeSetsItsFieldOfThePlot)
{
    const PlotHandle plot = GRPLOTCREATE(graph, nullptr);
    // Each code gets 2 as its index and 0x30000 plus itself as its value, which shows what it
    // reads. The line style and the active flag take the 2, the marker type keeps all of 0x30002,
    // and fromData of axis 2 keeps only the 5 of 0x30005.
    for (const uint16_t code :
         {GRPC_LINESTYLE, GRPC_MARKERTYPE, GRPC_MARKERPLACEMENT, GRPC_FROMDATA, GRPC_ACTIVE})
        EXPECT_EQ(GRPLOTCONTROL(plot, code | GRC_SET, 2, 0x30000 + code, nullptr), GRERR_OK);
    PlotBlock block;
    GRPLOTCONTROL(plot, GRPC_BLOCK, 0, toParam(&block), nullptr);
    EXPECT_STREQ(block.name.text, "Plot");
    EXPECT_EQ(std::tuple(block.lineStyle, block.markerType, block.markerPlacement),
              std::tuple(2, 0x30002U, 0x30003U));
    EXPECT_EQ(std::tuple(block.axes[GRAXIS_Z].fromData, block.active, block.visible), std::tuple(5, 2, 1));

    GraphHandle owner;
    GRPLOTCONTROL(plot, GRPC_OWNER | GRC_SET, 0, 0, &owner);
    EXPECT_EQ(owner, graph);
}

TEST_F(GraphObjects, BadCallsAreRefused)
{
    const PlotHandle plot = GRPLOTCREATE(graph, nullptr);
    GraphRange cell;
    // Each row holds a code, an index and the expected status. Index 3 is one past the three axes,
    // and index 8 of code 14 is likewise refused with 2.
    const std::tuple<uint16_t, uint16_t, int> ofGraph[] = {{24, 0, 6}, {8, 3, 2},  {9, 3, 2},   {13, 3, 2},
                                                           {14, 8, 2}, {22, 3, 2}, {18, 999, 9}};
    for (const auto& [code, index, status] : ofGraph)
        EXPECT_EQ(GRGRAPHCONTROL(graph, code, index, 0, &cell), status) << code;
    const std::tuple<uint16_t, uint16_t, int> ofPlot[] = {{12, 0, 6}, {4, 8, 2}, {5, 3, 2}, {6, 3, 2}};
    for (const auto& [code, index, status] : ofPlot)
        EXPECT_EQ(GRPLOTCONTROL(plot, code, index, 0, &cell), status) << code;
    for (const uint16_t code : {GRC_TITLE, GRC_STYLE, GRC_ENUMPLOTS, GRC_BLOCK, GRC_TOPIXELS})
        EXPECT_EQ(GRGRAPHCONTROL(graph, code, 0, 0, nullptr), GRERR_BADARG) << code;

    EXPECT_EQ(setData(GRC_WINDOW, 0, GraphRange{0.2, 0.6}), GRERR_OK);
    // A window must rise and lie within 0 to 1, so reversed, outlying, empty and NaN ranges are
    // refused. The check after the loop shows that a refusal keeps the earlier window.
    for (const GraphRange window : {GraphRange{0.6, 0.2}, {-0.1, 0.5}, {0.5, 1.5}, {0.5, 0.5}, {NAN, 1}})
        EXPECT_EQ(setData(GRC_WINDOW, 0, window), GRERR_BADARG);
    EXPECT_EQ(get<GraphRange>(GRC_WINDOW), (GraphRange{0.2, 0.6}));

    // Plots die with their graph, so the plot's handle is stale from here on, and destroying it
    // once more at the end must do no harm.
    GRGRAPHDESTROY(graph);
    EXPECT_EQ(GRGRAPHCONTROL(graph, GRC_STYLE, 0, 0, &cell), 8);
    EXPECT_EQ(GRPLOTCONTROL(plot, GRPC_ACTIVE, 0, 0, &cell), 9);
    EXPECT_FALSE(GRPLOTCREATE(graph, nullptr));
    GRPLOTDESTROY(plot);
}

TEST_F(GraphObjects, PlotsKeepTheirOrder)
{
    const PlotHandle a = GRPLOTCREATE(graph, nullptr), b = GRPLOTCREATE(graph, nullptr),
                     c = GRPLOTCREATE(graph, nullptr);
    const GraphHandle other = GRGRAPHCREATE(nullptr);
    EXPECT_EQ(set(GRC_FIRSTPLOT, GRPLOTCREATE(other, nullptr).value), GRERR_NOPLOT);
    GRGRAPHDESTROY(other);
    // Only the named plot moves to the front; the others keep their order, so a, b, c becomes c,
    // a, b.
    EXPECT_EQ(set(GRC_FIRSTPLOT, c.value), GRERR_OK);
    EXPECT_EQ(listed(), (std::vector{c, a, b}));

    const PlotEnumProc destroyUpTo = [](PlotHandle plot, uint16_t last, intptr_t) -> int16_t {
        GRPLOTDESTROY(plot);
        return plot.value != last;
    };
    // The index reaches the callback as its second argument. The walk destroys c, then a, where
    // the callback answers 0 and stops it, so b survives. It must therefore find the next plot
    // although the current one is gone.
    EXPECT_EQ(GRGRAPHCONTROL(graph, GRC_ENUMPLOTS, a.value, 0, reinterpret_cast<void*>(destroyUpTo)),
              GRERR_STOPPED);
    EXPECT_EQ(listed(), std::vector{b});
    EXPECT_EQ(GRGRAPHCONTROL(graph, GRC_ENUMPLOTS, 0, 0, reinterpret_cast<void*>(destroyUpTo)), GRERR_OK);
}

TEST_F(GraphObjects, AxesFollowTheActivePlots)
{
    const Series& idle = addPlot({-99, 99}, {}, {.active = 0});
    addPlot({0, 10}, {4, 4});
    addPlot({-5, 3}, {4, 4}, {.visible = 0});
    // The inactive plot never counts, while the invisible one does: all plots together span -5 to
    // 10. The range of 7 to 8 is stored on every pass but answered only under fixed scaling.
    const std::pair<GraphScaling, GraphRange> cases[] = {{GRSCALE_FIRSTPLOT, {0, 10}},
                                                         {GRSCALE_EACHPLOT, {0, 10}},
                                                         {GRSCALE_ALLPLOTS, {-5, 10}},
                                                         {GRSCALE_FIXED, {7, 8}}};
    for (const auto& [scaling, expected] : cases) {
        set(GRC_SCALING, GRAXIS_X, scaling);
        setData(GRC_RANGE, GRAXIS_X, GraphRange{7, 8});
        EXPECT_EQ(get<GraphRange>(GRC_RANGE, GRAXIS_X), expected) << scaling;
    }
    // Both active plots have y from 4 to 4, and this empty span is widened by 5 each way.
    EXPECT_EQ(get<GraphRange>(GRC_RANGE, GRAXIS_Y), (GraphRange{-1, 9}));
    EXPECT_TRUE(idle.requests.empty());
}

TEST_F(GraphObjects, APlotKeepsTheRangesThatAreNotFromItsData)
{
    // The X axis has fromData 0 and its own range of 2 to 3, which wins over the data's 0 to 10.
    const PlotHandle plot = addPlot({0, 10}, {0, 20}, {.axes = {{0, {2, 3}}}}).plot;
    const auto range = [&](uint16_t axis) {
        GraphRange answer;
        GRPLOTCONTROL(plot, GRPC_RANGE, axis, 0, &answer);
        return answer;
    };
    EXPECT_EQ(range(GRAXIS_X), (GraphRange{2, 3}));
    EXPECT_EQ(range(GRAXIS_Y), (GraphRange{0, 20}));
    GRPLOTCONTROL(plot, GRPC_DATAPROC, 0, 0, nullptr);
    EXPECT_EQ(range(GRAXIS_Y), (GraphRange{1, 1}));
}

TEST_F(GraphObjects, APlotThatCannotBeMadeIsNotListed)
{
    // Only the creation runs under the induced failure, because listed() allocates memory too.
    // Destroying the plot lets the next round start with an empty graph.
    failEach(Fault::Allocation, [&](Failure& failure) {
        const PlotHandle plot = failure.during([&] { return GRPLOTCREATE(graph, nullptr); });
        EXPECT_EQ(!plot, failure.happened());
        EXPECT_EQ(listed().size(), plot ? 1 : 0);
        GRPLOTDESTROY(plot);
    });
}

TEST(GraphLibrary, NamesItsMarkers)
{
    const Library library(LoadLibrary("CORVANE.DLL"));
    EXPECT_STREQ(LoadString(library.get(), 999 + GRMARKER_SQUARE), "square");
    EXPECT_STREQ(LoadString(library.get(), 999 + GRMARKER_POINT), "point");
}

} // namespace
} // namespace qv::test
