// Painting a graph, and the parts of it that lie around the plot area.
#include "controls/corvane/painting.h"

#include "common/status.h"

using namespace qv;
using namespace qv::corvane;

namespace {

constexpr int kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// The rectangle grows by one pixel step to the right and downward, where down means subtracting
// because y grows upward.
void paintBackground(const Painting& painting, const RECT& area)
{
    const Sheet& sheet = painting.sheet;
    const RECT rect = sheet.toTwips(area);
    fillRect(
        sheet,
        makeRect(rect.left, rect.top, rect.right + sheet.pixel().width, rect.bottom - sheet.pixel().height),
        painting.graph.background);
}

// The sheet has a null brush selected, so Rectangle draws the outline alone and leaves the
// background as it is.
void paintFrame(const Painting& painting)
{
    const ScopedPen pen(painting.sheet, painting.graph.title.colour);
    const RECT& whole = painting.layout.whole;
    Rectangle(painting.sheet, whole.left, whole.top, whole.right, whole.bottom);
}

void paintCentred(const Sheet& sheet, const GraphTextItem& item, const RECT& band)
{
    sheet.use(item);
    DrawText(sheet, textOf(item), band, kCentredLine);
}

// Stacks the text one character to a line, centred on the column's height. For a column from 2000
// down to 1000, three characters and a line height of 200, the first line starts at (3000 + 600) /
// 2 = 1800 and the last ends at 1200.
void paintAsColumn(const Sheet& sheet, const GraphTextItem& item, const RECT& column)
{
    std::vector<std::string_view> characters;
    for (std::string_view rest = textOf(item); !rest.empty();) {
        const char* start = rest.data();
        takeCharacter(rest);
        characters.emplace_back(start, rest.data());
    }
    const int lineHeight = sheet.use(item).lineHeight;
    int64_t top = (column.top + column.bottom + std::ssize(characters) * lineHeight) / 2;
    for (const std::string_view character : characters) {
        DrawText(sheet, character, makeRect(column.left, top, column.right, top - lineHeight),
                 kCentredLine | DT_NOCLIP);
        top -= lineHeight;
    }
}

void paintAxisLines(const Painting& painting)
{
    const auto& [graph, sheet, layout] = painting;
    const ScopedPen pen(sheet, graph.title.colour);
    const int x = layout.plot.left - sheet.pixel().width;
    const int y = layout.plot.bottom - sheet.pixel().height;
    sheet.line(layout.plot.left, y, layout.plot.right, y);
    sheet.line(x, layout.plot.bottom, x, layout.plot.top);
}

// Entries fill the two halves of the band row by row, below the title's line. Entry 3 goes in the
// right half, 3 / 2 + 1 = 2 lines below the top. Each is indented by one line height, which makes
// room for its marker.
void paintLegend(const Painting& painting)
{
    const Sheet& sheet = painting.sheet;
    const RECT& band = painting.layout.legend;
    const Sheet::Font font = sheet.use(painting.graph.legendTitle);
    TextOut(sheet, band.left, band.top, textOf(painting.graph.legendTitle));

    int entry = 0;
    forEachPlot(painting.graph, [&](const Plot& plot) {
        const int left = band.left + entry % 2 * widthOf(band) / 2 + font.lineHeight;
        const int top = band.top - (entry / 2 + 1) * font.lineHeight;
        const POINT marker = makePoint(left - font.lineHeight / 2, top - font.lineHeight / 2);
        const ScopedPen pen(sheet, plot.name.colour);
        GRDRAWMARKER(sheet, plot.markerType, marker.x, marker.y, font.height, font.height);
        // The title's font stays selected for the names; only the colour changes from entry to
        // entry.
        SetTextColor(sheet, plot.name.colour);
        TextOut(sheet, left, top, textOf(plot.name));
        ++entry;
    });
}

void paintSurround(const Painting& painting)
{
    const auto& [graph, sheet, layout] = painting;
    if (graph.shows(GRSHOW_FRAME))
        paintFrame(painting);
    if (graph.shows(GRSHOW_TITLE))
        paintCentred(sheet, graph.title, layout.title);
    if (graph.shows(GRSHOW_LABELS)) {
        paintCentred(sheet, graph.labels[GRAXIS_X], layout.xLabel);
        paintAsColumn(sheet, graph.labels[GRAXIS_Y], layout.yLabel);
    }
    if (graph.shows(GRSHOW_AXISLINES) && layout.hasPlotArea())
        paintAxisLines(painting);
    if (graph.shows(GRSHOW_LEGEND))
        paintLegend(painting);
}

} // namespace

// Paints from back to front: background, surround, reference lines, graduation, curves. Without
// `fill`, what is already there stays as the background.
int16_t GRGRAPHPAINT(GraphHandle graph, HDC dc, const RECT* area, const RECT* fillArea, int16_t fill)
{
    const auto found = findGraph(graph);
    if (!found || !area)
        return 0;
    return guarded(0, [&] {
        const Sheet sheet(dc);
        const Painting painting{*found, sheet, layOut(*found, sheet, *area)};
        // Has to come before anything that uses a scale: `painting` refers to the graph and reads
        // its ranges when asked.
        scaleAxes(*found);
        if (fill)
            paintBackground(painting, fillArea ? *fillArea : *area);
        paintSurround(painting);
        if (painting.layout.hasPlotArea()) {
            paintReferenceLines(painting);
            paintGraduation(painting);
            paintCurves(painting);
        }
        // Converted while the sheet still maps twips, and kept in pixels because the mapping ends
        // with the sheet.
        found->plotArea = painting.layout.plot;
        LPtoDP(sheet, found->plotArea);
        return 0;
    });
}
