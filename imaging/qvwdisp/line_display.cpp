/*
 * Keeps line displays in a table of handles and draws callers' pixel lines through them. Opening
 * turns the caller's type, tables and rectangle into an appearance and a layout, from which a
 * display builds its own fitter and painter. Each drawing call looks up the handle, fits the line,
 * converts it and draws it at a row below the rectangle's top. The painter carries diffusion
 * errors along, so where the screen has few colours the result depends on the order in which lines
 * arrive.
 */
#include "imaging/qvwdisp/line_fitter.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "imaging/qvwdisp/row_painter.h"
#include "platform/gdi/rect.h"
#include "platform/kernel/handle_table.h"

namespace qv::disp {
namespace {

struct Layout {
    int sourceWidth;
    RECT target;
    int width;
    int factor = 1;
};

class LineDisplay {
public:
    // The fitter and painter are sized by the width, so the widths must stay declared before them.
    // A source without pixels or an inverted rectangle gives width 0, and a factor of 0 gives
    // zoomed width 0; the drawing methods return early on these.
    LineDisplay(HDC dc, const Appearance& appearance, const Layout& layout)
        : dc_(dc),
          appearance_(appearance),
          layout_(layout),
          width_(layout.sourceWidth > 0 ? std::max(0, layout.width) : 0),
          zoomedWidth_(std::min(width_, zoomedLength(layout.sourceWidth, layout.factor))),
          fitter_(appearance.type, width_),
          painter_(dc, appearance, width_)
    {
    }

    /// Should memory run out, nothing is drawn from then on: the old width may not fit the new lines.
    void moveTo(int sourceWidth, const RECT& target)
    {
        // The new display is built in full before it is assigned. If that throws, these zeros
        // remain and make the drawing methods return at once.
        width_ = zoomedWidth_ = 0;
        *this = {dc_, appearance_, {sourceWidth, target, widthOf(target), layout_.factor}};
    }

    void drawResampled(const uint8_t* line, int row)
    {
        if (width_ == 0)
            return;
        painter_.convert(fitter_.resampled(line, 0, layout_.sourceWidth), width_);
        draw(row, width_, 1);
    }

    void drawZoomed(const uint8_t* line, int row)
    {
        if (zoomedWidth_ <= 0)
            return;
        convertZoomed(line, 0);
        draw(row, zoomedWidth_, 1);
    }

    // Gathers several lines into one bitmap, so that a band takes a single drawing call.
    void drawBands(const uint8_t* lines, int row, ptrdiff_t stride, int count, int bandHeight)
    {
        if (zoomedWidth_ <= 0)
            return;
        // Bands hold whole source lines: at factor 3 a height of 10 gives 3 lines and 9 rows, at
        // factor -2 it gives 20 lines and 10 rows. At factor 8 a height of 5 would give no line,
        // so one is taken and the band grows to 8 rows.
        const int linesPerBand = std::max(sourceOfZoomed(std::max(1, bandHeight), layout_.factor), 1);
        for (int first = 0; first < count; first += linesPerBand) {
            const int bandLines = std::min(linesPerBand, count - first);
            const int rows = zoomedLength(bandLines, layout_.factor);
            const uint8_t* lastLine = lines + (first + bandLines - 1) * stride;
            // Must come before the conversion, which writes at row offsets within the band without
            // enlarging it.
            painter_.reserve(rows);
            // Band rows count from the bottom, so the walk starts at the band's last line and goes
            // back. With 3 lines at factor 3, rows 0 to 2 show the last line and rows 6 to 8 the
            // first.
            for (int up = 0; up < rows; ++up)
                convertZoomed(lastLine - sourceOfZoomed(up, layout_.factor) * stride, up);
            draw(row, zoomedWidth_, rows);
            row += rows;
        }
    }

private:
    void convertZoomed(const uint8_t* line, int bandRow)
    {
        painter_.convert(fitter_.zoomed(line, 0, layout_.factor, zoomedWidth_), zoomedWidth_, bandRow);
    }

    void draw(int row, int width, int rows)
    {
        painter_.draw(layout_.target.left, layout_.target.top + row, 0, width, rows);
    }

    HDC dc_;
    Appearance appearance_;
    Layout layout_;
    int width_;
    /// Less than the width where the zoomed line ends before the rectangle does.
    int zoomedWidth_;
    LineFitter fitter_;
    RowPainter painter_;
};

HandleTable<LineDisplayId, LineDisplay> displays{"line display"};

LineDisplayId open(HDC dc, int type, const DisplayLut* lut, const Palette768* palette, const Layout& layout)
{
    // The type later serves as an index into the fitter's function tables, so a value that is no
    // pixel type is turned away here.
    if (!isPixelType(type))
        return {};
    // Starts with identity tables and a gray palette, which stay in force where the caller gives
    // none. A table given for bilevel pixels is ignored, as is a palette for any type but
    // IMT_PALETTE.
    Appearance appearance{static_cast<PixelType>(type)};
    // For gray pixels a caller may hand over the first plane alone.
    if (lut && isGray(type))
        appearance.lut.red = lut->red;
    else if (lut && type != IMT_BILEVEL)
        appearance.lut = *lut;
    if (palette && type == IMT_PALETTE)
        appearance.palette = *palette;
    return displays.emplace(dc, appearance, layout);
}

} // namespace
} // namespace qv::disp

using namespace qv;
using namespace qv::disp;

LineDisplayId DISPLAYLINEOPEN(HDC dc, int16_t type, int16_t sourceWidth, RECT target, const DisplayLut* lut,
                              const Palette768* palette)
{
    return open(dc, type, lut, palette, {sourceWidth, target, widthOf(target)});
}

LineDisplayId DISPLAYLINEFACTOROPEN(HDC dc, int16_t type, int16_t sourceWidth, RECT target,
                                    const DisplayLut* lut, const Palette768* palette, int16_t factor)
{
    // Keeps the buffers no wider than the zoomed line: 100 pixels at factor -3 need 33 columns,
    // however wide the rectangle is.
    const int width = std::min(zoomedLength(sourceWidth, factor), widthOf(target));
    return open(dc, type, lut, palette, {sourceWidth, target, width, factor});
}

LineDisplayId DISPLAYLINEOPENUPDATE(LineDisplayId display, int16_t sourceWidth, RECT target)
{
    // A handle that is not in the table is answered as well, with nothing changed.
    return guarded(display, [&] {
        if (LineDisplay* found = displays.find(display))
            found->moveTo(sourceWidth, target);
        return display;
    });
}

void DISPLAYLINE(LineDisplayId display, const void* line, int16_t row)
{
    if (LineDisplay* found = displays.find(display); found && line)
        found->drawResampled(static_cast<const uint8_t*>(line), row);
}

void DISPLAYLINEFACTOR(LineDisplayId display, const void* line, int16_t row)
{
    if (LineDisplay* found = displays.find(display); found && line)
        found->drawZoomed(static_cast<const uint8_t*>(line), row);
}

void DISPLAYBUFFEREDLINEFACTOR(LineDisplayId display, const void* lines, int16_t row, int16_t stride,
                               int16_t count, int16_t bandHeight, void* /*bandBuffer*/)
{
    // Unlike the calls for one line, this one may have to enlarge the painter's band, and so may
    // run out of memory.
    guarded([&] {
        if (LineDisplay* found = displays.find(display); found && lines)
            found->drawBands(static_cast<const uint8_t*>(lines), row, stride, count, bandHeight);
        return IMG_OK;
    });
}

void DISPLAYLINECLOSE(LineDisplayId display)
{
    displays.erase(display);
}
