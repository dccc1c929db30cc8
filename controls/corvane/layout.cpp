// Where the parts of a graph lie, and which of them a point falls in.
#include "controls/corvane/layout.h"

#include "common/status.h"
#include "controls/formatreal/format_real.h"

using namespace qv;
using namespace qv::corvane;

namespace {

// In twips, so a sixteenth of an inch on either axis.
constexpr int kTickLength = 90;
constexpr int kYLabelCharacters = 2;
/// Room for the last number of the X axis, which is centred on the plot area's edge.
constexpr int kRightMarginCharacters = 6;

// Tests the parts in the order listed and takes the first that holds the point. One that is not
// shown has an empty rectangle and matches nothing.
GraphRegion regionAt(const Layout& layout, POINT point)
{
    const std::pair<GraphRegion, RECT> regions[] = {
        {GRHIT_TITLE, layout.title},       {GRHIT_XLABEL, layout.xLabel},     {GRHIT_YLABEL, layout.yLabel},
        {GRHIT_XNUMBERS, layout.xNumbers}, {GRHIT_YNUMBERS, layout.yNumbers}, {GRHIT_XTICKS, layout.xTicks},
        {GRHIT_YTICKS, layout.yTicks},     {GRHIT_LEGEND, layout.legend},     {GRHIT_PLOTAREA, layout.plot}};
    for (const auto& [region, area] : regions) {
        // PtInRect wants the smaller y as the top, while on a sheet the top is the greater, so the
        // two are swapped. The lower edge thus counts as inside and the upper one does not.
        if (PtInRect({area.left, area.bottom, area.right, area.top}, point))
            return region;
    }
    return GRHIT_NONE;
}

} // namespace

// Takes bands off the outside and leaves the rest as the plot area: the title from the top, then
// legend, X label, numbers and ticks upward from the bottom, and the Y parts from the left.
// Measuring selects fonts into the sheet, so painting has to select its own again.
Layout corvane::layOut(const Graph& graph, const Sheet& sheet, const RECT& area)
{
    const auto ifShown = [&](uint16_t parts, int64_t size) { return graph.shows(parts) ? size : 0; };
    const RECT whole = sheet.toTwips(area);
    const Sheet::Font xFont = sheet.use(graph.labels[GRAXIS_X]);
    const Sheet::Font yFont = sheet.use(graph.labels[GRAXIS_Y]);
    const int64_t tickLength = ifShown(GRSHOW_MAJORTICKS | GRSHOW_ALLTICKS, kTickLength);
    // Two entries to a row, rounded up, and a row for the legend's title: 3 plots give 4 / 2 + 1 =
    // 3 lines.
    const int64_t legendLines = (std::ssize(graph.plots) + 1) / 2 + 1;
    const int numberCharacters = (graph.axes[GRAXIS_Y].numberFormat & FMTR_WIDTHMASK) + 1;

    const int64_t titleTop = whole.top - ifShown(GRSHOW_FRAME, 2 * sheet.pixel().height);
    const int64_t top = titleTop - ifShown(GRSHOW_TITLE, sheet.use(graph.title).lineHeight);

    const int64_t legendTop =
        whole.bottom + ifShown(GRSHOW_LEGEND, legendLines * sheet.use(graph.legendTitle).lineHeight);
    const int64_t labelTop = legendTop + ifShown(GRSHOW_LABELS, xFont.lineHeight);
    const int64_t numbersTop = labelTop + ifShown(GRSHOW_NUMBERS, xFont.lineHeight);
    const int64_t bottom = numbersTop + tickLength;

    const int64_t labelRight = whole.left + ifShown(GRSHOW_LABELS, kYLabelCharacters * yFont.characterWidth);
    const int64_t numbersRight =
        labelRight + ifShown(GRSHOW_NUMBERS, numberCharacters * yFont.characterWidth);
    const int64_t left = numbersRight + tickLength;
    const int64_t right =
        whole.right - ifShown(GRSHOW_NUMBERS, kRightMarginCharacters * xFont.characterWidth);

    // The X numbers get the whole width, because those at the ends are centred on the plot area's
    // edges and reach past them.
    return {.whole = whole,
            .title = makeRect(whole.left, titleTop, whole.right, top),
            .legend = makeRect(whole.left, legendTop, whole.right, whole.bottom),
            .xLabel = makeRect(left, labelTop, right, legendTop),
            .xNumbers = makeRect(whole.left, numbersTop, whole.right, labelTop),
            .xTicks = makeRect(left, bottom, right, numbersTop),
            .yLabel = makeRect(whole.left, top, labelRight, bottom),
            .yNumbers = makeRect(labelRight, top, numbersRight, bottom),
            .yTicks = makeRect(numbersRight, top, left, bottom),
            .plot = makeRect(left, top, right, bottom)};
}

int16_t GRGRAPHPOINTHIT(GraphHandle graph, HDC dc, const RECT* area, const POINT* point, int32_t* region)
{
    if (!region)
        return 0;
    // Holding a share keeps the graph alive should a data procedure called by scaleAxes destroy
    // it.
    const auto found = findGraph(graph);
    *region = guarded(GRHIT_NONE, [&] {
        if (!found || !area || !point)
            return GRHIT_NONE;
        const Sheet sheet(dc);
        const Layout layout = layOut(*found, sheet, *area);
        scaleAxes(*found);
        return regionAt(layout, sheet.toTwips(*point));
    });
    return 0;
}
