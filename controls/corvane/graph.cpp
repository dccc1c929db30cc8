/*
 * Keeps graphs and plots in two handle tables and works out the value ranges of their axes. A
 * graph lists its plots by handle and a plot names its owner, so creating and destroying have to
 * keep both sides in step. Scaling takes two passes: the active plots first refresh their own
 * ranges, then each axis that is not fixed takes its range from them.
 */
#include "controls/corvane/graph.h"

#include "common/status.h"
#include "platform/kernel/handle_table.h"

using namespace qv;
using namespace qv::corvane;

namespace {

/// On either side of data that has only one value.
constexpr double kFlatDataMargin = 5;

HandleTable<GraphHandle, Graph> graphs("graph");
HandleTable<PlotHandle, Plot> plots("plot");

// Data with the single value 7 gives 2 to 12, so that the axis has a length to scale by.
GraphRange widenedIfFlat(GraphRange range)
{
    if (range.minimum != range.maximum)
        return range;
    return {range.minimum - kFlatDataMargin, range.maximum + kFlatDataMargin};
}

GraphRange rangeOfPlots(const Graph& graph, size_t axis)
{
    GraphRange range;
    bool first = true;
    forEachPlot(graph, [&](const Plot& plot) {
        const GraphRange& own = plot.axes[axis].range;
        // An inactive plot leaves `first` set, since std::exchange runs only for an active one.
        // Unless the scaling is GRSCALE_ALLPLOTS, the first active plot alone gives the range;
        // with it, 0 to 10 and 5 to 20 become 0 to 20.
        if (plot.active && std::exchange(first, false))
            range = own;
        else if (plot.active && graph.axes[axis].scaling == GRSCALE_ALLPLOTS)
            range = {std::min(range.minimum, own.minimum), std::max(range.maximum, own.maximum)};
    });
    return range;
}

} // namespace

namespace qv::corvane {

std::shared_ptr<Graph> findGraph(GraphHandle handle)
{
    return graphs.share(handle);
}

std::shared_ptr<Plot> findPlot(PlotHandle handle)
{
    return plots.share(handle);
}

void refreshRanges(Plot& plot)
{
    if (std::ranges::none_of(plot.axes, &PlotAxis::fromData))
        return;
    if (!plot.dataProc) {
        for (PlotAxis& axis : plot.axes)
            axis.range = PlotAxis{}.range;
        return;
    }
    PlotDataInfo info;
    plot.dataProc(GRREQUEST_RANGES, plot.handle, &info);
    for (size_t axis = 0; axis < kGraphAxes; ++axis) {
        if (plot.axes[axis].fromData)
            plot.axes[axis].range = widenedIfFlat(info.ranges[axis]);
    }
}

void scaleAxes(Graph& graph)
{
    forEachPlot(graph, [](Plot& plot) {
        if (plot.active)
            refreshRanges(plot);
    });
    for (size_t axis = 0; axis < kGraphAxes; ++axis) {
        if (graph.axes[axis].scaling != GRSCALE_FIXED)
            graph.axes[axis].range = rangeOfPlots(graph, axis);
    }
}

} // namespace qv::corvane

GraphHandle GRGRAPHCREATE(const GraphBlock* block)
{
    return graphs.emplace(Graph{block ? *block : GraphBlock{}});
}

int16_t GRGRAPHDESTROY(GraphHandle graph)
{
    if (const Graph* found = graphs.find(graph)) {
        for (const PlotHandle plot : found->plots)
            plots.erase(plot);
    }
    graphs.erase(graph);
    return 0;
}

PlotHandle GRPLOTCREATE(GraphHandle graph, const PlotBlock* block)
{
    Graph* owner = graphs.find(graph);
    if (!owner)
        return {};
    return guarded(PlotHandle{}, [&] {
        // Reserving first means that push_back needs no allocation, so no plot can be left in the
        // table without its graph listing it.
        owner->plots.reserve(owner->plots.size() + 1);
        const PlotHandle handle = plots.emplace(Plot{block ? *block : PlotBlock{}, {}, graph});
        if (handle) {
            plots.find(handle)->handle = handle;
            owner->plots.push_back(handle);
        }
        return handle;
    });
}

int16_t GRPLOTDESTROY(PlotHandle plot)
{
    // A plot still in the table has a living owner, because GRGRAPHDESTROY erases a graph's plots
    // before the graph.
    if (const Plot* found = plots.find(plot))
        std::erase(graphs.find(found->owner)->plots, plot);
    plots.erase(plot);
    return 0;
}

/// Nothing outlasts a call but what the callers own, so there is nothing to free.
QV_EXPORT int16_t WEP(int16_t /*reason*/)
{
    return 1;
}
