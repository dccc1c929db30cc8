// Which part of a graph a point falls in.
#include "common/status.h"
#include "controls/corvane/layout.h"

using namespace qv;
using namespace qv::corvane;

namespace {

// The parts are tried in this order and the first match wins; a point outside them all gives
// GRHIT_NONE.
GraphRegion regionAt(const Layout& layout, POINT point)
{
    const std::pair<GraphRegion, RECT> regions[] = {
        {GRHIT_TITLE, layout.title},       {GRHIT_XLABEL, layout.xLabel},     {GRHIT_YLABEL, layout.yLabel},
        {GRHIT_XNUMBERS, layout.xNumbers}, {GRHIT_YNUMBERS, layout.yNumbers}, {GRHIT_XTICKS, layout.xTicks},
        {GRHIT_YTICKS, layout.yTicks},     {GRHIT_LEGEND, layout.legend},     {GRHIT_PLOTAREA, layout.plot}};
    for (const auto& [region, area] : regions) {
        // Top and bottom change places, since PtInRect expects y to grow downward.
        if (PtInRect({area.left, area.bottom, area.right, area.top}, point))
            return region;
    }
    return GRHIT_NONE;
}

} // namespace

// Without `region` nothing happens. Otherwise it is written, with GRHIT_NONE for a stale handle or
// a missing area or point.
int16_t GRGRAPHPOINTHIT(GraphHandle graph, HDC dc, const RECT* area, const POINT* point, int32_t* region)
{
    if (!region)
        return 0;
    const auto found = findGraph(graph);
    *region = guarded(GRHIT_NONE, [&] {
        if (!found || !area || !point)
            return GRHIT_NONE;
        // Has to exist before the point is converted, as it sets the mapping to twips.
        const Sheet sheet(dc);
        const Layout layout = layOut(*found, sheet, *area);
        scaleAxes(*found);
        return regionAt(layout, sheet.toTwips(*point));
    });
    return 0;
}
