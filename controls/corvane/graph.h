// The graphs and plots behind the handles. They are shared, because a caller's procedure may destroy them
// while they are in use.
#pragma once

#include "controls/corvane/corvane.h"

#include <memory>
#include <vector>

namespace qv::corvane {

struct Plot : PlotBlock {
    PlotHandle handle;
    GraphHandle owner;
};

struct Graph : GraphBlock {
    std::vector<PlotHandle> plots;
    RECT plotArea; ///< of the latest paint, in pixels

    bool shows(uint16_t anyOf) const { return show & anyOf; }
};

/// Null for a stale handle.
std::shared_ptr<Graph> findGraph(GraphHandle handle);
std::shared_ptr<Plot> findPlot(PlotHandle handle);

/// Visits the graph's plots in order, leaving out any that is destroyed meanwhile.
template <class Visit>
void forEachPlot(const Graph& graph, Visit visit)
{
    for (const PlotHandle handle : std::vector(graph.plots)) {
        if (const auto plot = findPlot(handle))
            visit(*plot);
    }
}

/// Asks the data procedure for those ranges that come from the data.
void refreshRanges(Plot& plot);
/// Gives each axis that is not fixed the range of the active plots.
void scaleAxes(Graph& graph);

} // namespace qv::corvane
