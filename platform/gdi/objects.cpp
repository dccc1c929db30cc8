/*
 * Keeps one table for each kind of drawing object and builds creation, selection and deletion on
 * them. Creation adds an entry, selection makes a context share its ownership, and deletion drops
 * only the table's reference. Stock handles are positions in a table's initial list, so the order
 * of each list must match its enumeration in the header.
 */
#include "platform/gdi/internal/colours.h"
#include "platform/gdi/internal/context_state.h"

using namespace qv;
using namespace qv::gdi;

namespace qv::gdi {

ObjectTable<HPEN, Pen>& pens()
{
    static ObjectTable<HPEN, Pen> table("pen",
                                        {{PS_SOLID, 0, kWhite}, {PS_SOLID, 0, kBlack}, {PS_NULL, 0, kBlack}});
    return table;
}

ObjectTable<HBRUSH, Brush>& brushes()
{
    constexpr COLORREF kDarkGray = RGB(64, 64, 64);
    // NULL_BRUSH is 5 and so finds the sixth entry, whose CLR_INVALID paints nothing.
    static ObjectTable<HBRUSH, Brush> table(
        "brush", {{kWhite}, {kLightGray}, {kGray}, {kDarkGray}, {kBlack}, {CLR_INVALID}});
    return table;
}

ObjectTable<HFONT, Font>& fonts()
{
    // The fourth font, the bold one, has no enumerator; boldSystemFont reaches it at index 3.
    static ObjectTable<HFONT, Font> table(
        "font", {{{.lfPitchAndFamily = FIXED_PITCH}}, {}, {}, {{.lfWeight = FW_BOLD}}});
    return table;
}

ObjectTable<HBITMAP, Surface>& bitmaps()
{
    // A new memory context holds this single pixel until another bitmap is selected.
    static ObjectTable<HBITMAP, Surface> table("bitmap", {Surface(1, 1, true)});
    return table;
}

ObjectTable<HPALETTE, Palette>& palettes()
{
    static ObjectTable<HPALETTE, Palette> table("palette", {fixedColours()});
    return table;
}

namespace {

// Tables that exist before any module's globals do are also destroyed after them.
[[maybe_unused]] const bool tablesExist = (State{}, true);

} // namespace
} // namespace qv::gdi

HPEN CreatePen(int style, int width, COLORREF colour)
{
    return pens().add({style, width, colour});
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    return brushes().add({colour});
}

HBRUSH CreatePatternBrush(HBITMAP pattern)
{
    const auto bitmap = bitmaps().find(pattern);
    if (!bitmap)
        return {};
    // The brush owns a copy of the pixels, so later drawing on the bitmap does not alter it.
    return unlessOutOfMemory([&] { return brushes().add({kBlack, std::make_shared<Surface>(*bitmap)}); });
}

HBRUSH GetStockObject(StockBrush which)
{
    return brushes().stock(which);
}

HPEN GetStockObject(StockPen which)
{
    // The enumerators run on from the brushes, so the first is subtracted: BLACK_PEN is 7, less 6
    // gives index 1.
    return pens().stock(which - WHITE_PEN);
}

HFONT GetStockObject(StockFont which)
{
    return fonts().stock(which - ANSI_FIXED_FONT);
}

HPALETTE GetStockObject(StockPalette which)
{
    return palettes().stock(which - DEFAULT_PALETTE);
}

HBRUSH qv::stockBrush(COLORREF colour)
{
    // A new colour adds an entry that is never removed, and each call scans the list.
    return unlessOutOfMemory([&] { return brushes().findOrAddStock({colour}); });
}

HFONT qv::boldSystemFont()
{
    return fonts().stock(SYSTEM_FONT + 1 - ANSI_FIXED_FONT);
}

HPEN SelectObject(HDC dc, HPEN pen)
{
    return withContext(dc, [&](Context& context) { return context.state.pen.replace(pens(), pen); });
}

HBRUSH SelectObject(HDC dc, HBRUSH brush)
{
    return withContext(dc, [&](Context& context) { return context.state.brush.replace(brushes(), brush); });
}

HFONT SelectObject(HDC dc, HFONT font)
{
    return withContext(dc, [&](Context& context) { return context.state.font.replace(fonts(), font); });
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap)
{
    return withContext(dc, [&](Context& context) {
        // Other contexts draw on the screen or a device's page and would never use the bitmap.
        return !context.holdsBitmap() ? HBITMAP{} : context.state.bitmap.replace(bitmaps(), bitmap);
    });
}

bool DeleteObject(HPEN pen)
{
    return pens().erase(pen);
}

bool DeleteObject(HBRUSH brush)
{
    return brushes().erase(brush);
}

bool DeleteObject(HFONT font)
{
    return fonts().erase(font);
}

bool DeleteObject(HBITMAP bitmap)
{
    return bitmaps().erase(bitmap);
}

bool DeleteObject(HPALETTE palette)
{
    return palettes().erase(palette);
}
