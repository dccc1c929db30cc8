// Drawing plots as lines, bars or markers, straight from their callers' data.
#include "controls/corvane/painting.h"
#include "controls/corvane/plot_data.h"

namespace qv::corvane {
namespace {

// In twips: 180 / 1440 is an eighth of an inch.
constexpr int16_t kMarkerSize = 180;
/// Leaves room for a marker within 16 bits.
constexpr int kFarthestDrawable = 32367;
constexpr uint16_t kPenStyleMask = 0x00FF;

struct Position {
    int32_t x;
    int32_t y;

    // Points far outside the shown range need 32 bits, but `GRDRAWMARKER` takes 16. The margin of
    // 32767 - 32367 = 400 exceeds half a marker, which is 90.
    bool drawable() const { return std::abs(x) <= kFarthestDrawable && std::abs(y) <= kFarthestDrawable; }
};

/// The points of a plot on the sheet.
struct Curve {
    // The values stay with the caller and are fetched at each access, so a curve may be used only
    // between `GRREQUEST_BEGIN` and `GRREQUEST_END`.
    const PlotDataInfo& data;
    Scale x;
    Scale y;

    int size() const { return data.count; }
    Position operator[](int index) const
    {
        return {x.positionOf(valueAt(data.values[GRAXIS_X], index)),
                y.positionOf(valueAt(data.values[GRAXIS_Y], index))};
    }
};

Scale scaleFor(const Painting& painting, const Plot& plot, GraphAxisIndex axis)
{
    const bool hasItsOwn = painting.graph.axes[axis].scaling == GRSCALE_EACHPLOT;
    return hasItsOwn ? painting.scale(axis, plot.axes[axis].range) : painting.scale(axis);
}

void paintLines(const Sheet& sheet, const Plot& plot, const Curve& curve)
{
    const ScopedPen pen(sheet, plot.name.colour, plot.lineStyle & kPenStyleMask);
    const auto [right, up] = sheet.pixel();
    // There is a first point, as `paintPlot` has returned already on a count of 0. A single point
    // gives no line.
    Position to = curve[0];
    for (int index = 1; index < curve.size(); ++index) {
        const Position from = std::exchange(to, curve[index]);
        // A segment with an end too far out is left out whole. `to` has moved on by then, so the
        // line resumes at the next pair that fits.
        if (!from.drawable() || !to.drawable())
            continue;
        sheet.line(from.x, from.y, to.x, to.y);
        if (plot.lineStyle & GRLINE_DOUBLE)
            sheet.line(from.x + right, from.y + up, to.x + right, to.y + up);
    }
}

bool isMarked(uint32_t placement, int index)
{
    // `MAKELONG(3, GRPLACE_UPTO)` marks points 0 to 3, four in all. An unknown rule marks none, as
    // `GRPLACE_NONE` does.
    const uint16_t rule = HIWORD(placement);
    const int chosen = LOWORD(placement);
    return rule == GRPLACE_ALL || (rule == GRPLACE_AT && index == chosen) ||
           (rule == GRPLACE_UPTO && index <= chosen);
}

void paintMarkers(const Sheet& sheet, const Plot& plot, const Curve& curve, uint32_t placement)
{
    const ScopedPen pen(sheet, plot.name.colour);
    for (int index = 0; index < curve.size(); ++index) {
        if (!isMarked(placement, index))
            continue;
        if (const Position point = curve[index]; point.drawable())
            GRDRAWMARKER(sheet, plot.markerType, point.x, point.y, kMarkerSize, kMarkerSize);
    }
}

void paintBars(const Sheet& sheet, const Plot& plot, const Curve& curve, const RECT& area)
{
    int start = area.left;
    for (int index = 0; index < curve.size(); ++index) {
        const Position point = curve[index];
        // Bars meet halfway between neighbouring points, and the outer two reach the edges of the
        // area: x values of 100, 300 and 400 put the borders at 200 and 350.
        const int end = index + 1 < curve.size() ? (point.x + curve[index + 1].x) / 2 : area.right;
        // The extra width makes neighbours overlap instead of leaving a gap. As y grows upward,
        // the area's top is the larger number, so it is normalised for the intersection.
        const RECT bar = intersection(makeRect(start, area.bottom, end + sheet.pixel().width + 1, point.y),
                                      normalised(area));
        fillRect(sheet, bar, plot.name.colour);
        start = end;
    }
}

void paintPlot(const Painting& painting, const Plot& plot)
{
    const PlotDataProc fetch = plot.dataProc;
    if (!fetch)
        return;
    PlotDataInfo data;
    fetch(GRREQUEST_BEGIN, plot.handle, &data);
    if (data.count == 0)
        return;

    const auto& [graph, sheet, layout] = painting;
    const Curve curve{data, scaleFor(painting, plot, GRAXIS_X), scaleFor(painting, plot, GRAXIS_Y)};
    if (graph.style == GRSTYLE_LINES) {
        paintLines(sheet, plot, curve);
        paintMarkers(sheet, plot, curve, plot.markerPlacement);
    } else if (graph.style == GRSTYLE_BARS) {
        paintBars(sheet, plot, curve, layout.plot);
    } else if (graph.style == GRSTYLE_MARKERS) {
        paintMarkers(sheet, plot, curve, MAKELONG(0, GRPLACE_ALL));
    }
    // Pairs with the begin request, also for an unknown style that draws nothing. A return added
    // between the two would skip it.
    fetch(GRREQUEST_END, plot.handle, &data);
}

} // namespace

void paintCurves(const Painting& painting)
{
    const SavedContext saved(painting.sheet);
    painting.sheet.clipTo(painting.layout.plot);
    forEachPlot(painting.graph, [&](const Plot& plot) {
        if (plot.active && plot.visible)
            paintPlot(painting, plot);
    });
}

} // namespace qv::corvane
