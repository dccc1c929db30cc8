// CORVANE: graphs. A graph holds its look and a list of plots; each plot fetches its points from the caller
// when it is needed. Drawing is in twips, so a graph has the same size on every device.
#pragma once

#include "platform/gdi/types.h"

using GraphHandle = Handle<struct GraphTag>;
using PlotHandle = Handle<struct PlotTag>;

enum GraphAxisIndex : uint16_t { GRAXIS_X, GRAXIS_Y, GRAXIS_Z };
inline constexpr size_t kGraphAxes = 3; ///< Z is kept and scaled, but not drawn
inline constexpr size_t kGraphUserValues = 8;

enum GraphStyle : uint16_t { GRSTYLE_LINES, GRSTYLE_BARS, GRSTYLE_MARKERS };

enum GraphShowFlag : uint16_t {
    GRSHOW_TITLE = 0x0001,
    GRSHOW_AXISLINES = 0x0002,
    GRSHOW_LABELS = 0x0004,
    GRSHOW_MAJORTICKS = 0x0008,
    GRSHOW_ALLTICKS = 0x0010, ///< also a mark between two major ones
    GRSHOW_NUMBERS = 0x0020,
    GRSHOW_GRID = 0x0040,
    GRSHOW_LEGEND = 0x0080,
    GRSHOW_HORZREFERENCE = 0x0100,
    GRSHOW_VERTREFERENCE = 0x0200,
    GRSHOW_FRAME = 0x0400,
};

/// Where an axis takes its range from. Only active plots count.
enum GraphScaling : uint16_t {
    GRSCALE_FIRSTPLOT,
    GRSCALE_EACHPLOT, ///< every plot is drawn to its own range; the numbers are those of the first
    GRSCALE_ALLPLOTS,
    GRSCALE_FIXED,
};

enum GraphNumberKind : uint16_t { GRNUMBERS_INTEGER, GRNUMBERS_REAL };

/// The low word of a marker type. Any other draws the square. String 999 + type names types 1 to 8.
enum GraphMarker : uint16_t {
    GRMARKER_CUSTOM, ///< the high word is a global block: an `int16_t` count, then the `MarkerSegment`s
    GRMARKER_SQUARE,
    GRMARKER_CIRCLE,
    GRMARKER_TRIANGLE,
    GRMARKER_STAR,
    GRMARKER_HOUSE,
    GRMARKER_CROSS,
    GRMARKER_X,
    GRMARKER_POINT,
};

/// On a grid from 0 to 14, with y growing downward.
struct MarkerSegment {
    POINT from;
    POINT to;
};

/// The high word of a marker placement, whose low word is the index of a point.
enum GraphMarkerPlacement : uint16_t { GRPLACE_NONE, GRPLACE_ALL, GRPLACE_AT, GRPLACE_UPTO };

/// In a line style, beside the pen style in its low byte: lines are drawn twice, a pixel apart.
inline constexpr uint16_t GRLINE_DOUBLE = 0x0100;

struct GraphRange {
    double minimum = 0;
    double maximum = 1;

    constexpr bool operator==(const GraphRange&) const = default;
};

struct GraphTextItem {
    char text[128] = {};
    COLORREF colour = qv::kWhite;
    HFONT font; ///< stays the caller's; none for the library's own
};

struct GraphAxis {
    uint16_t scaling = GRSCALE_ALLPLOTS;
    GraphRange range;
    int16_t tickCount = 7; ///< a wish: ticks lie at round values
    uint16_t numberKind = GRNUMBERS_REAL;
    uint16_t numberFormat = 8; ///< the flags of `FormatReal`
};

struct GraphBlock {
    GraphTextItem title{"Graph"}; ///< its colour is also that of the frame, axes, grid and reference lines
    GraphTextItem labels[kGraphAxes] = {{"X-Axis"}, {"Y-Axis"}, {"Z-Axis"}};
    GraphTextItem legendTitle{"Legend"};
    uint16_t style = GRSTYLE_LINES;
    uint16_t show = 0x00FF; ///< all but the reference lines and the frame
    COLORREF background = qv::kBlack;
    GraphAxis axes[kGraphAxes];
    double horizontalReference = 0; ///< a Y value
    double verticalReference = 0;   ///< an X value
    GraphRange windows[kGraphAxes]; ///< the part of each range that is shown, as fractions
    intptr_t userValues[kGraphUserValues] = {};
};

enum PlotDataType : uint16_t {
    GRDATA_INT16,
    GRDATA_UINT16,
    GRDATA_INT32,
    GRDATA_UINT32,
    GRDATA_FLOAT,
    GRDATA_DOUBLE,
};

/// In a data type: value i is start + step * i in the arithmetic of that type, and nothing is read.
inline constexpr uint16_t GRDATA_COMPUTED = 0x8000;

/// Value i lies `offset + i * stride` bytes from `data`. Those of an unknown type are 0.
struct PlotDataDesc {
    uint16_t type = GRDATA_INT16;
    const void* data = nullptr;
    uint16_t offset = 0;
    int16_t stride = 0;
    double start = 0;
    double step = 0;
};

struct PlotDataInfo {
    uint16_t count = 0;
    GraphRange ranges[kGraphAxes];
    PlotDataDesc values[kGraphAxes];
};

enum PlotDataRequest : int16_t {
    GRREQUEST_RANGES, ///< fill in `ranges`
    GRREQUEST_BEGIN,  ///< fill in `count` and `values`
    GRREQUEST_END,    ///< the data is no longer needed; not sent after a count of 0
};

/// Its result is ignored.
using PlotDataProc = int16_t (*)(int16_t request, PlotHandle plot, PlotDataInfo* info);
/// Answers 0 to stop.
using PlotEnumProc = int16_t (*)(PlotHandle plot, uint16_t index, intptr_t value);

struct PlotAxis {
    uint16_t fromData = 1; ///< whether the data procedure decides the range
    GraphRange range{1, 1};
};

struct PlotBlock {
    GraphTextItem name{"Plot"}; ///< its colour is the plot's
    uint16_t lineStyle = 0;
    uint32_t markerType = GRMARKER_SQUARE;
    uint32_t markerPlacement = MAKELONG(0, GRPLACE_ALL);
    PlotAxis axes[kGraphAxes];
    PlotDataProc dataProc = nullptr;
    intptr_t userValues[kGraphUserValues] = {};
    uint16_t active = 1;  ///< takes part in scaling and drawing
    uint16_t visible = 1; ///< is drawn, if it is active
};

/// A call that fails changes nothing.
enum GraphStatus : int16_t {
    GRERR_OK = 0,
    GRERR_BADARG = 2,
    GRERR_BADCODE = 6,
    GRERR_STOPPED = 7,
    GRERR_NOGRAPH = 8,
    GRERR_NOPLOT = 9,
};

/// In a control code: set instead of get. Getting writes to `data`, apart from the two blocks. The comments
/// below say what is exchanged, and where setting takes it from.
inline constexpr uint16_t GRC_SET = 0x8000;

enum GraphControl : uint16_t {
    GRC_TITLE, ///< this and the next four: `GraphTextItem`, from `data`
    GRC_XLABEL,
    GRC_YLABEL,
    GRC_ZLABEL,
    GRC_LEGENDTITLE,
    GRC_STYLE,         ///< `uint16_t`, from `index`
    GRC_SHOW,          ///< `uint16_t`, from `index`
    GRC_BACKGROUND,    ///< `COLORREF`, from `value`
    GRC_SCALING,       ///< `uint16_t` of axis `index`, from `value`
    GRC_RANGE,         ///< `GraphRange` of axis `index`, from `data`; getting scales the axes first
    GRC_TICKCOUNT,     ///< `int16_t` of axis `index`, from `value`
    GRC_HORZREFERENCE, ///< `double`, from `data`
    GRC_VERTREFERENCE, ///< `double`, from `data`
    GRC_WINDOW,        ///< `GraphRange` of axis `index`, from `data`; ascending and within 0 to 1
    GRC_USERVALUE,     ///< `intptr_t` number `index`, from `value`
    GRC_FIRSTPLOT,     ///< `PlotHandle`; setting moves plot `index` to the front
    GRC_ENUMPLOTS,     ///< calls the `PlotEnumProc` that `data` is for each plot
    GRC_BLOCK,         ///< `GraphBlock`, to and from the address that `value` is
    GRC_NEXTPLOT,      ///< gets the `PlotHandle` after plot `index`, the first for 0
    GRC_NUMBERKIND,    ///< `uint16_t` of axis `index`, from `value`
    GRC_NUMBERFORMAT,  ///< `uint16_t` of axis `index`, from `value`
    GRC_PLOTAREA,      ///< gets the `RECT` of the latest paint, in pixels
    GRC_TOFRACTION, ///< turns the `double` at `data` from pixels along axis `index` into a part of its range
    GRC_TOPIXELS,   ///< the reverse
};

enum PlotControl : uint16_t {
    GRPC_NAME,            ///< `GraphTextItem`, from `data`
    GRPC_LINESTYLE,       ///< `uint16_t`, from `index`
    GRPC_MARKERTYPE,      ///< `uint32_t`, from `value`
    GRPC_MARKERPLACEMENT, ///< `uint32_t`, from `value`
    GRPC_USERVALUE,       ///< `intptr_t` number `index`, from `value`
    GRPC_FROMDATA,        ///< `uint16_t` of axis `index`, from `value`
    GRPC_RANGE,    ///< `GraphRange` of axis `index`, from `data`; getting asks the data procedure first
    GRPC_ACTIVE,   ///< `uint16_t`, from `index`
    GRPC_VISIBLE,  ///< `uint16_t`, from `index`
    GRPC_DATAPROC, ///< sets the `PlotDataProc` that `data` is
    GRPC_BLOCK,    ///< `PlotBlock`, to and from the address that `value` is
    GRPC_OWNER,    ///< gets the `GraphHandle`
};

/// The two axis lines have no area, so nothing hits them.
enum GraphRegion : int32_t {
    GRHIT_NONE,
    GRHIT_TITLE,
    GRHIT_XLABEL,
    GRHIT_YLABEL,
    GRHIT_XNUMBERS,
    GRHIT_YNUMBERS,
    GRHIT_XTICKS,
    GRHIT_YTICKS,
    GRHIT_XAXIS,
    GRHIT_YAXIS,
    GRHIT_LEGEND,
    GRHIT_PLOTAREA,
};

/// A null block stands for the defaults. No handle when memory has run out.
QV_EXPORT GraphHandle GRGRAPHCREATE(const GraphBlock* block);
/// Destroys its plots too. Answers 0.
QV_EXPORT int16_t GRGRAPHDESTROY(GraphHandle graph);
/// Appends a plot to the graph's list. No handle without a graph or without memory.
QV_EXPORT PlotHandle GRPLOTCREATE(GraphHandle graph, const PlotBlock* block);
/// Answers 0.
QV_EXPORT int16_t GRPLOTDESTROY(PlotHandle plot);

QV_EXPORT GraphStatus GRGRAPHCONTROL(GraphHandle graph, uint16_t code, uint16_t index, intptr_t value,
                                     void* data);
QV_EXPORT GraphStatus GRPLOTCONTROL(PlotHandle plot, uint16_t code, uint16_t index, intptr_t value,
                                    void* data);

/// Paints into a rectangle of pixels and leaves the context's state as it was. With `fill` it first gives
/// `fillArea`, or for null `area`, the background colour, with one more pixel right and below. Answers 0.
QV_EXPORT int16_t GRGRAPHPAINT(GraphHandle graph, HDC dc, const RECT* area, const RECT* fillArea,
                               int16_t fill);
/// Writes the `GraphRegion` at a pixel of the graph as it would be painted into `area`. Answers 0.
QV_EXPORT int16_t GRGRAPHPOINTHIT(GraphHandle graph, HDC dc, const RECT* area, const POINT* point,
                                  int32_t* region);

/// Draws around a point with the selected pen, in a context whose y grows upward. Answers whether the block
/// of a custom marker is still locked; a block that does not hold its segments draws nothing.
QV_EXPORT int16_t GRDRAWMARKER(HDC dc, uint32_t type, int16_t x, int16_t y, int16_t width, int16_t height);
