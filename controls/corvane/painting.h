#pragma once

#include "controls/corvane/layout.h"
#include "controls/corvane/scale.h"

namespace qv::corvane {

/// What the steps of one paint share.
struct Painting {
    const Graph& graph;
    const Sheet& sheet;
    Layout layout;

    /// The scale of X or Y for the graph's range, or for another.
    Scale scale(GraphAxisIndex axis) const { return scale(axis, graph.axes[axis].range); }
    Scale scale(GraphAxisIndex axis, GraphRange range) const
    {
        const RECT& plot = layout.plot;
        return axis == GRAXIS_X ? Scale(range, graph.windows[axis], plot.left, plot.right)
                                : Scale(range, graph.windows[axis], plot.bottom, plot.top);
    }
};

void paintReferenceLines(const Painting& painting);
/// Tick marks, grid lines and numbers.
void paintGraduation(const Painting& painting);
/// Every plot that is active and visible.
void paintCurves(const Painting& painting);

} // namespace qv::corvane
