// Getting and setting the properties of graphs and plots.
#include "common/status.h"
#include "controls/corvane/graph.h"
#include "platform/gdi/rect.h"

using namespace qv;
using namespace qv::corvane;

namespace {

/// The arguments of a control call, and the ways in which a property passes through them.
struct Call {
    uint16_t code;
    bool sets;
    uint16_t index;
    intptr_t value;
    void* data;

    // The top bit tells setting from getting and is cut off, so the switches see one number for
    // both: 0x8009 becomes code 9, `GRC_RANGE`, with `sets` true. Plot codes use the same bit.
    Call(uint16_t fullCode, uint16_t index, intptr_t value, void* data)
        : code(fullCode & ~GRC_SET), sets(fullCode & GRC_SET), index(index), value(value), data(data)
    {
    }

    // `data` must point to an object of exactly the property's type. Codes that can only be read,
    // such as `GRC_PLOTAREA`, come here directly, so the set bit makes no difference to them.
    template <class T>
    GraphStatus answer(const T& property) const
    {
        if (!data)
            return GRERR_BADARG;
        *static_cast<T*>(data) = property;
        return GRERR_OK;
    }

    // `newValue` comes from `index` or `value`, depending on the property, so setting does not
    // touch `data`. The cast narrows: 0x12345 set into a `uint16_t` leaves 0x2345.
    template <class T>
    GraphStatus exchangeNumber(T& property, intptr_t newValue) const
    {
        if (!sets)
            return answer(property);
        property = static_cast<T>(newValue);
        return GRERR_OK;
    }

    template <class T>
    GraphStatus exchangeRecord(T& property, void* address) const
    {
        // Both directions need the address, so null fails before anything is copied.
        if (!address)
            return GRERR_BADARG;
        T& callers = *static_cast<T*>(address);
        (sets ? property : callers) = sets ? callers : property;
        return GRERR_OK;
    }

    GraphStatus exchangeUserValue(intptr_t (&values)[kGraphUserValues]) const
    {
        return index < kGraphUserValues ? exchangeNumber(values[index], value) : GRERR_BADARG;
    }
};

bool isWindow(const GraphRange* window)
{
    // The strict comparison refuses an empty window such as 0.5 to 0.5. A NaN at either end fails
    // too, since comparisons with it are false.
    return window && window->minimum >= 0 && window->minimum < window->maximum && window->maximum <= 1;
}

GraphStatus moveToFront(Graph& graph, PlotHandle plot)
{
    const auto found = std::ranges::find(graph.plots, plot);
    if (found == graph.plots.end())
        return GRERR_NOPLOT;
    // Rotating, unlike swapping, keeps the order of the others: moving C in A B C D gives C A B D.
    std::rotate(graph.plots.begin(), found, found + 1);
    return GRERR_OK;
}

GraphStatus answerPlotAfter(const Graph& graph, PlotHandle previous, const Call& call)
{
    auto next = graph.plots.begin();
    if (previous) {
        next = std::ranges::find(graph.plots, previous);
        if (next == graph.plots.end())
            return GRERR_NOPLOT;
        ++next;
    }
    // Past the last plot the answer is a null handle with `GRERR_OK`, which can end a caller's
    // walk.
    return call.answer(next != graph.plots.end() ? *next : PlotHandle{});
}

GraphStatus enumeratePlots(const Graph& graph, const Call& call)
{
    const auto visit = reinterpret_cast<PlotEnumProc>(call.data);
    if (!visit)
        return GRERR_BADARG;
    bool goesOn = true;
    // After the first 0 the walk itself runs on, but `&&` keeps `visit` from being called again.
    // The status is `GRERR_STOPPED` even when it was the last plot that gave the 0; a graph
    // without plots gives `GRERR_OK`.
    forEachPlot(graph,
                [&](const Plot& plot) { goesOn = goesOn && visit(plot.handle, call.index, call.value); });
    return goesOn ? GRERR_OK : GRERR_STOPPED;
}

/// Before the first paint the plot area is empty, and all of it lies at the window's start.
GraphStatus convertDistance(const Graph& graph, const Call& call)
{
    auto* distance = static_cast<double*>(call.data);
    if (!distance)
        return GRERR_BADARG;
    // `controlAxis` has checked the index already. With a window of 0.2 to 0.6 on 200 pixels,
    // pixel 50 becomes 0.2 + 50 * 0.4 / 200 = 0.3, and 0.3 turns back into 0.1 * 200 / 0.4 = 50.
    const auto [start, end] = graph.windows[call.index];
    const int pixels = call.index == GRAXIS_X ? widthOf(graph.plotArea) : heightOf(graph.plotArea);
    if (call.index == GRAXIS_Z)
        *distance = 0;
    else if (call.code == GRC_TOFRACTION)
        *distance = pixels == 0 ? start : start + *distance * (end - start) / pixels;
    else
        *distance = end == start ? 0 : (*distance - start) * pixels / (end - start);
    return GRERR_OK;
}

GraphStatus controlAxis(Graph& graph, const Call& call)
{
    if (call.index >= kGraphAxes)
        return GRERR_BADARG;
    GraphAxis& axis = graph.axes[call.index];
    switch (call.code) {
    case GRC_SCALING:
        return call.exchangeNumber(axis.scaling, call.value);
    case GRC_RANGE:
        // The stored range may be older than the plots' data, so it is brought up to date before
        // it is read. Setting replaces it anyway.
        if (!call.sets)
            scaleAxes(graph);
        return call.exchangeRecord(axis.range, call.data);
    case GRC_TICKCOUNT:
        return call.exchangeNumber(axis.tickCount, call.value);
    case GRC_WINDOW:
        // When getting, `data` is just room for the answer, so its content is checked only when
        // setting.
        if (call.sets && !isWindow(static_cast<GraphRange*>(call.data)))
            return GRERR_BADARG;
        return call.exchangeRecord(graph.windows[call.index], call.data);
    case GRC_NUMBERKIND:
        return call.exchangeNumber(axis.numberKind, call.value);
    case GRC_NUMBERFORMAT:
        return call.exchangeNumber(axis.numberFormat, call.value);
    // Just `GRC_TOFRACTION` and `GRC_TOPIXELS` get here, since `controlGraph` handles or refuses
    // the rest. A new axis code needs its own case above, or it would be converted as a distance.
    default:
        return convertDistance(graph, call);
    }
}

GraphStatus controlGraph(Graph& graph, const Call& call)
{
    switch (call.code) {
    case GRC_TITLE:
        return call.exchangeRecord(graph.title, call.data);
    case GRC_XLABEL:
    case GRC_YLABEL:
    case GRC_ZLABEL:
        // The label codes follow each other in axis order: `GRC_YLABEL` - `GRC_XLABEL` is 1, which
        // is `GRAXIS_Y`.
        return call.exchangeRecord(graph.labels[call.code - GRC_XLABEL], call.data);
    case GRC_LEGENDTITLE:
        return call.exchangeRecord(graph.legendTitle, call.data);
    case GRC_STYLE:
        return call.exchangeNumber(graph.style, call.index);
    case GRC_SHOW:
        return call.exchangeNumber(graph.show, call.index);
    case GRC_BACKGROUND:
        return call.exchangeNumber(graph.background, call.value);
    case GRC_HORZREFERENCE:
        return call.exchangeRecord(graph.horizontalReference, call.data);
    case GRC_VERTREFERENCE:
        return call.exchangeRecord(graph.verticalReference, call.data);
    case GRC_USERVALUE:
        return call.exchangeUserValue(graph.userValues);
    case GRC_FIRSTPLOT:
        return call.sets ? moveToFront(graph, PlotHandle{call.index}) : answerPlotAfter(graph, {}, call);
    case GRC_ENUMPLOTS:
        return enumeratePlots(graph, call);
    case GRC_BLOCK:
        // The explicit type binds the block part of the graph alone, so the list of plots is
        // neither copied nor overwritten.
        return call.exchangeRecord<GraphBlock>(graph, pointerFrom<void>(call.value));
    case GRC_NEXTPLOT:
        return answerPlotAfter(graph, PlotHandle{call.index}, call);
    case GRC_PLOTAREA:
        return call.answer(graph.plotArea);
    default:
        // This relies on `GRC_TOPIXELS` being the last code: those up to it without a case here
        // belong to an axis.
        return call.code > GRC_TOPIXELS ? GRERR_BADCODE : controlAxis(graph, call);
    }
}

GraphStatus controlPlotAxis(Plot& plot, const Call& call)
{
    if (call.index >= kGraphAxes)
        return GRERR_BADARG;
    PlotAxis& axis = plot.axes[call.index];
    if (call.code == GRPC_FROMDATA)
        return call.exchangeNumber(axis.fromData, call.value);
    if (!call.sets)
        refreshRanges(plot);
    return call.exchangeRecord(axis.range, call.data);
}

GraphStatus controlPlot(Plot& plot, const Call& call)
{
    switch (call.code) {
    case GRPC_NAME:
        return call.exchangeRecord(plot.name, call.data);
    case GRPC_LINESTYLE:
        return call.exchangeNumber(plot.lineStyle, call.index);
    case GRPC_MARKERTYPE:
        return call.exchangeNumber(plot.markerType, call.value);
    case GRPC_MARKERPLACEMENT:
        return call.exchangeNumber(plot.markerPlacement, call.value);
    case GRPC_USERVALUE:
        return call.exchangeUserValue(plot.userValues);
    case GRPC_FROMDATA:
    case GRPC_RANGE:
        return controlPlotAxis(plot, call);
    case GRPC_ACTIVE:
        return call.exchangeNumber(plot.active, call.index);
    case GRPC_VISIBLE:
        return call.exchangeNumber(plot.visible, call.index);
    case GRPC_DATAPROC:
        // The set bit is not looked at. A null `data` takes the procedure away, and `paintPlot`
        // then draws nothing for the plot.
        plot.dataProc = reinterpret_cast<PlotDataProc>(call.data);
        return GRERR_OK;
    case GRPC_BLOCK:
        return call.exchangeRecord<PlotBlock>(plot, pointerFrom<void>(call.value));
    case GRPC_OWNER:
        return call.answer(plot.owner);
    default:
        return GRERR_BADCODE;
    }
}

} // namespace

GraphStatus GRGRAPHCONTROL(GraphHandle graph, uint16_t code, uint16_t index, intptr_t value, void* data)
{
    const auto found = findGraph(graph);
    if (!found)
        return GRERR_NOGRAPH;
    return guarded(GRERR_STOPPED, [&] { return controlGraph(*found, {code, index, value, data}); });
}

GraphStatus GRPLOTCONTROL(PlotHandle plot, uint16_t code, uint16_t index, intptr_t value, void* data)
{
    const auto found = findPlot(plot);
    return found ? controlPlot(*found, {code, index, value, data}) : GRERR_NOPLOT;
}
