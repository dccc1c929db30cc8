// What marks values along the axes: reference lines, tick marks, grid lines and numbers.
#include "controls/corvane/painting.h"
#include "controls/formatreal/format_real.h"

namespace qv::corvane {
namespace {

/// The line through `area` that marks a position on the axis.
void lineAcross(const Sheet& sheet, const RECT& area, GraphAxisIndex axis, int position)
{
    if (axis == GRAXIS_X)
        sheet.line(position, area.bottom, position, area.top);
    else
        sheet.line(area.left, position, area.right, position);
}

/// The start of something `size` long that is centred on `centre`, as far as it can be between the limits.
int centredWithin(int centre, int size, int low, int high)
{
    // The lower limit is applied last, so something too long starts at `low` and runs over the
    // other end. For a size of 40 between 0 and 100, centre 10 gives 0 and centre 95 gives 60.
    return std::max(std::min(centre - size / 2, high - size), low);
}

void paintNumber(const Painting& painting, GraphAxisIndex axis, double value, int position)
{
    const auto& [graph, sheet, layout] = painting;
    const GraphAxis& settings = graph.axes[axis];
    char buffer[FMTR_WIDTHMASK + 1];
    const char* text = FormatReal(
        value, buffer, settings.numberFormat | (settings.numberKind == GRNUMBERS_INTEGER ? FMTR_INTEGER : 0));
    // This measures in the font that is selected, so `paintAxis` calls `sheet.use` before it gets
    // here.
    const auto [width, height] = GetTextExtent(sheet, text);
    if (axis == GRAXIS_X) {
        const RECT& band = layout.xNumbers;
        TextOut(sheet, centredWithin(position, width, band.left, band.right), band.top, text);
    } else {
        const RECT& column = layout.yNumbers;
        // Numbers end at the column's right edge. `centredWithin` answers the lower edge, as y
        // grows upward, while `TextOut` places text by its top: a height of 200 at position 1000
        // gives 900, then 1100.
        TextOut(sheet, column.right - width,
                centredWithin(position, height, column.bottom, column.top) + height, text);
    }
}

void paintAxis(const Painting& painting, GraphAxisIndex axis)
{
    const auto& [graph, sheet, layout] = painting;
    const RECT& marks = axis == GRAXIS_X ? layout.xTicks : layout.yTicks;
    const Scale scale = painting.scale(axis);
    const std::vector<double> ticks = scale.ticks(graph.axes[axis].tickCount);
    const ScopedPen pen(sheet, graph.labels[axis].colour);
    sheet.use(graph.labels[axis]);

    for (size_t index = 0; index < ticks.size(); ++index) {
        // This comes before the check of the tick itself, because the mark between can lie in the
        // shown range when the tick does not. Ticks at 10 and 20 get it at 15.
        if (index > 0 && graph.shows(GRSHOW_ALLTICKS)) {
            const int between = scale.positionOf((ticks[index - 1] + ticks[index]) / 2);
            if (scale.contains(between))
                lineAcross(sheet, marks, axis, between);
        }
        const int position = scale.positionOf(ticks[index]);
        if (!scale.contains(position))
            continue;
        if (graph.shows(GRSHOW_MAJORTICKS | GRSHOW_ALLTICKS))
            lineAcross(sheet, marks, axis, position);
        if (graph.shows(GRSHOW_GRID)) {
            // The inner scope ends with the grid line, so the next marks are drawn with the axis
            // pen again.
            const ScopedPen gridPen(sheet, graph.title.colour);
            lineAcross(sheet, layout.plot, axis, position);
        }
        if (graph.shows(GRSHOW_NUMBERS))
            paintNumber(painting, axis, ticks[index], position);
    }
}

void paintReferenceLine(const Painting& painting, GraphAxisIndex axis, double value)
{
    const Scale scale = painting.scale(axis);
    // A value outside the shown range gets no line, rather than one at the edge.
    if (const int position = scale.positionOf(value); scale.contains(position))
        lineAcross(painting.sheet, painting.layout.plot, axis, position);
}

} // namespace

void paintReferenceLines(const Painting& painting)
{
    const auto& [graph, sheet, layout] = painting;
    const SavedContext saved(sheet);
    const ScopedPen pen(sheet, graph.title.colour, PS_DOT);
    // In this mode GDI fills the gaps of a dotted pen with the background colour, so the line
    // stands out even where it runs along a grid line of its own colour. `saved` puts mode and
    // colour back.
    SetBkMode(sheet, OPAQUE);
    SetBkColor(sheet, graph.background);
    if (graph.shows(GRSHOW_VERTREFERENCE))
        paintReferenceLine(painting, GRAXIS_X, graph.verticalReference);
    if (graph.shows(GRSHOW_HORZREFERENCE))
        paintReferenceLine(painting, GRAXIS_Y, graph.horizontalReference);
}

void paintGraduation(const Painting& painting)
{
    const auto& [graph, sheet, layout] = painting;
    const SavedContext saved(sheet);
    // One rectangle spans the Y numbers, the plot and the X numbers, since both axes draw their
    // grid lines and numbers under the same clipping.
    sheet.clipTo({layout.yNumbers.left, layout.plot.top, layout.xNumbers.right, layout.xNumbers.bottom});
    paintAxis(painting, GRAXIS_X);
    paintAxis(painting, GRAXIS_Y);
}

} // namespace qv::corvane
