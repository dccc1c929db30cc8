/*
 * Prepares a caller's device context for drawing in twips and selects fonts and colours on it. The
 * constructor sets the mapping before it measures a pixel, because the conversion depends on it.
 * With the null pen and brush, shapes show only once a caller selects its own.
 */
#include "controls/corvane/sheet.h"

namespace qv::corvane {
namespace {

/// Eight points, without serifs.
constexpr LOGFONT kDefaultFont{.lfHeight = -160, .lfPitchAndFamily = FF_SWISS};

} // namespace

// saved_ is declared after defaultFont_, so the context is restored first and the font is no
// longer selected when it is deleted.
Sheet::Sheet(HDC dc) : dc_(dc), defaultFont_(CreateFontIndirect(kDefaultFont)), saved_(dc)
{
    SetMapMode(dc, MM_TWIPS);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, R2_COPYPEN);
    SetTextAlign(dc, TA_LEFT | TA_TOP);

    // At 96 dots per inch a pixel is 15 twips, which makes the step 16.
    const RECT onePixel = toTwips(RECT{0, 0, 1, -1});
    pixel_ = makeSize(widthOf(onePixel) + 1, heightOf(onePixel) + 1);
}

RECT Sheet::toTwips(RECT pixels) const
{
    DPtoLP(dc_, pixels);
    return pixels;
}

POINT Sheet::toTwips(POINT pixel) const
{
    DPtoLP(dc_, std::span(&pixel, 1));
    return pixel;
}

Sheet::Font Sheet::use(const GraphTextItem& item) const
{
    if (!SelectObject(dc_, item.font))
        SelectObject(dc_, defaultFont_ ? defaultFont_.get() : GetStockObject(ANSI_VAR_FONT));
    SetTextColor(dc_, item.colour);

    const TEXTMETRIC metrics = GetTextMetrics(dc_);
    // A font without external leading gets a quarter of its height: 160 gives lines of 200.
    const int leading = metrics.tmExternalLeading != 0 ? metrics.tmExternalLeading : metrics.tmHeight / 4;
    return {metrics.tmHeight, metrics.tmHeight + leading, metrics.tmAveCharWidth};
}

void Sheet::line(int fromX, int fromY, int toX, int toY) const
{
    MoveTo(dc_, fromX, fromY);
    LineTo(dc_, toX, toY);
}

void Sheet::clipTo(const RECT& area) const
{
    IntersectClipRect(dc_, area.left, area.top, area.right, area.bottom);
}

std::string_view textOf(const GraphTextItem& item)
{
    return {item.text, std::ranges::find(item.text, '\0')};
}

} // namespace qv::corvane
