#pragma once

#include "controls/corvane/graph.h"
#include "controls/corvane/sheet.h"

namespace qv::corvane {

/// Where the parts of a graph lie on its sheet. One that is not shown has no height or no width. The axis
/// lines are the bottom and left edges of the plot area.
struct Layout {
    RECT whole;
    RECT title;
    RECT legend;
    RECT xLabel;
    RECT xNumbers;
    RECT xTicks;
    RECT yLabel;
    RECT yNumbers;
    RECT yTicks;
    RECT plot;

    /// False when the other parts take all the room.
    bool hasPlotArea() const { return plot.left < plot.right && plot.bottom < plot.top; }
};

/// `area` is in pixels.
Layout layOut(const Graph& graph, const Sheet& sheet, const RECT& area);

} // namespace qv::corvane
