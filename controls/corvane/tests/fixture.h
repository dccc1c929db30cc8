/*
 * Gives tests a graph with plots whose data comes from memory. Each plot carries the address of
 * its Series as a user value; the data procedure finds the Series through it, notes the request
 * and hands back the prepared answer. The graph is destroyed with the fixture, while the Series
 * still exist.
 */
#pragma once

#include "controls/corvane/corvane.h"

#include <gtest/gtest.h>
#include <list>
#include <vector>

namespace qv::test {

/// What the data procedure of a plot reports, and what it was asked.
struct Series {
    PlotDataInfo info;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<int> requests;
    PlotHandle plot;
};

class GraphFixture : public ::testing::Test {
protected:
    ~GraphFixture() override { GRGRAPHDESTROY(graph); }

    Series& addPlot(GraphRange x, GraphRange y, PlotBlock block = {})
    {
        Series& added = series_.emplace_back(PlotDataInfo{.ranges = {x, y}});
        block.dataProc = supply;
        block.userValues[0] = toParam(&added);
        added.plot = GRPLOTCREATE(graph, &block);
        return added;
    }

    /// In ranges of 0 to 100.
    Series& addPoints(std::vector<double> xs, std::vector<double> ys, const PlotBlock& block)
    {
        Series& added = addPlot({0, 100}, {0, 100}, block);
        // The vectors move into the Series before their addresses are taken, so a test that later
        // makes them grow can leave `info` pointing at old memory.
        added.xs = std::move(xs);
        added.ys = std::move(ys);
        added.info.count = added.xs.size();
        added.info.values[GRAXIS_X] = {GRDATA_DOUBLE, added.xs.data(), 0, sizeof(double)};
        added.info.values[GRAXIS_Y] = {GRDATA_DOUBLE, added.ys.data(), 0, sizeof(double)};
        return added;
    }

    template <class T>
    T get(GraphControl code, uint16_t index = 0)
    {
        T answer{};
        EXPECT_EQ(GRGRAPHCONTROL(graph, code, index, 0, &answer), GRERR_OK);
        return answer;
    }

    GraphStatus set(GraphControl code, uint16_t index, intptr_t value = 0)
    {
        return GRGRAPHCONTROL(graph, code | GRC_SET, index, value, nullptr);
    }

    // `data` is a copy whose address is good for this call alone.
    GraphStatus setData(GraphControl code, uint16_t index, auto data)
    {
        return GRGRAPHCONTROL(graph, code | GRC_SET, index, 0, &data);
    }

    GraphHandle graph = GRGRAPHCREATE(nullptr);

private:
    static int16_t supply(int16_t request, PlotHandle plot, PlotDataInfo* info)
    {
        Series* series = nullptr;
        GRPLOTCONTROL(plot, GRPC_USERVALUE, 0, 0, static_cast<void*>(&series));
        series->requests.push_back(request);
        *info = series->info;
        return 0;
    }

    // A list, because adding to it leaves the addresses handed to earlier plots valid.
    std::list<Series> series_;
};

} // namespace qv::test
