/*
 * Divides a window into border, caption, buttons, menu bar, scroll bars and client area, and
 * paints or hit-tests those parts. layOutFrame cuts strips off one shrinking rectangle, and what
 * remains is the client area. Painting and hit testing both start from that layout, so what is
 * drawn is also what can be clicked. Its rectangles count from the window's own top left corner,
 * not from the screen or the client area.
 */
#include "platform/user/internal/frame.h"

namespace qv::user {
namespace {

constexpr int kButtonWidth = 28;
constexpr int kTitleIndent = 6;
constexpr int kCornerReach = 14;

int borderOf(uint32_t style)
{
    if (style & WS_MAXIMIZE)
        return 0;
    if (style & WS_THICKFRAME && !(style & WS_MINIMIZE))
        return kSizingBorder;
    // Either bit of WS_CAPTION is enough, so a control with just WS_BORDER gets one pixel too.
    return style & WS_CAPTION ? 1 : 0;
}

RECT cutTop(RECT& rest, int height)
{
    // The intersection keeps the strip inside what is left: asked for 24 from a rest 10 high, it
    // takes 10 and leaves the rest empty.
    const RECT part = intersection(rest, rectAt(rest.left, rest.top, widthOf(rest), height));
    rest.top = clampToShort(rest.top + heightOf(part));
    return part;
}

RECT cutRight(RECT& rest, int width)
{
    const RECT part = intersection(rest, rectAt(rest.right - width, rest.top, width, heightOf(rest)));
    rest.right = clampToShort(rest.right - widthOf(part));
    return part;
}

void layOutCaption(const Window& window, FrameLayout& layout, RECT& rest)
{
    // The row is a copy, so cutting buttons from it leaves layout.caption whole. In a row from 0
    // to 200, close takes 172 to 200, maximise 144 to 172 and minimise 116 to 144; a missing
    // button lets the next one move right.
    RECT row = layout.caption = cutTop(rest, kCaptionHeight);
    if (window.has(WS_SYSMENU))
        layout.closeButton = cutRight(row, kButtonWidth);
    if (window.has(WS_MAXIMIZEBOX))
        layout.maximiseButton = cutRight(row, kButtonWidth);
    if (window.has(WS_MINIMIZEBOX))
        layout.minimiseButton = cutRight(row, kButtonWidth);
}

void layOutScrollBars(const Window& window, FrameLayout& layout, RECT& rest)
{
    // The bottom strip is taken before the vertical bar is cut, and the horizontal bar is measured
    // after it. So neither bar covers the corner where they would meet.
    const int below = window.has(WS_HSCROLL) ? std::min(kScrollBarWidth, heightOf(rest)) : 0;
    rest.bottom = clampToShort(rest.bottom - below);
    if (window.has(WS_VSCROLL))
        layout.scrollBars[SB_VERT] = cutRight(rest, kScrollBarWidth);
    layout.scrollBars[SB_HORZ] = rectAt(rest.left, rest.bottom, widthOf(rest), below);
}

int16_t sizingPart(const RECT& outer, POINT point)
{
    constexpr int16_t kParts[3][3] = {
        {HTTOPLEFT, HTTOP, HTTOPRIGHT}, {HTLEFT, HTBORDER, HTRIGHT}, {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT}};
    // In a window 200 wide and 100 high, the point (190, 3) falls in column 2, as 190 is not below
    // 186, and in row 0: HTTOPRIGHT. The point (5, 50) gives HTLEFT.
    const auto third = [](int value, int size) {
        return value < kCornerReach ? 0 : value < size - kCornerReach ? 1 : 2;
    };
    return kParts[third(point.y, heightOf(outer))][third(point.x, widthOf(outer))];
}

void paintButton(HDC context, const Window& window, int16_t part, const RECT& rect, COLORREF ink)
{
    if (IsRectEmpty(rect))
        return;
    if (window.pressedButton == part)
        fillRect(context, rect, GetSysColor(COLOR_BTNSHADOW));

    constexpr int kGlyphSize = 10;
    const RECT glyph = centredIn(rect, kGlyphSize, kGlyphSize);
    if (part == HTCLOSE) {
        const double left = glyph.left + 0.5, right = glyph.right - 0.5;
        const double top = glyph.top + 0.5, bottom = glyph.bottom - 0.5;
        drawSmoothLine(context, {{left, top}, {right, bottom}}, 1.2, ink);
        drawSmoothLine(context, {{left, bottom}, {right, top}}, 1.2, ink);
    } else if (window.has(part == HTMINBUTTON ? WS_MINIMIZE : WS_MAXIMIZE)) {
        // Two overlapping boxes stand for restoring. In a glyph of 10 by 10 the front one spans 0
        // to 8 across and 2 to 10 down, and the back one lies 2 further right and up. Clipping out
        // the front box keeps the back one's lines from crossing it.
        const RECT front = makeRect(glyph.left, glyph.top + 2, glyph.right - 2, glyph.bottom);
        const SavedContext saved(context);
        frameRect(context, front, ink);
        ExcludeClipRect(context, front.left, front.top, front.right, front.bottom);
        frameRect(context, translated(front, 2, -2), ink);
    } else {
        frameRect(context, part == HTMINBUTTON ? centredIn(glyph, kGlyphSize, 1) : glyph, ink);
    }
}

void paintCaption(HDC context, const Window& window, const FrameLayout& layout)
{
    const COLORREF ink = GetSysColor(window.looksActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    const int buttons =
        widthOf(layout.closeButton) + widthOf(layout.maximiseButton) + widthOf(layout.minimiseButton);
    RECT title = inflated(layout.caption, -kTitleIndent, 0);
    // With three buttons of 28 in a caption 200 wide, the title runs from 6 to 194 - 84 = 110,
    // which leaves 6 before the first button.
    title.right = clampToShort(title.right - buttons);
    SetTextColor(context, ink);
    if (!IsRectEmpty(title))
        DrawText(context, window.text, title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);

    paintButton(context, window, HTCLOSE, layout.closeButton, ink);
    paintButton(context, window, HTMAXBUTTON, layout.maximiseButton, ink);
    paintButton(context, window, HTMINBUTTON, layout.minimiseButton, ink);
}

// Returns a system colour index, not a colour; the caller passes it to GetSysColor.
int borderColour(const Window& window)
{
    if (window.has(WS_CAPTION))
        return window.looksActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER;
    if (window.has(WS_DISABLED))
        return COLOR_BTNSHADOW;
    return window.has(WS_CHILD) && GetFocus() == window.handle ? COLOR_HIGHLIGHT : COLOR_WINDOWFRAME;
}

} // namespace

FrameLayout layOutFrame(const Window& window)
{
    // The main window goes without border and caption but keeps its menu bar and scroll bars.
    const bool bare = window.handle == mainWindow();
    FrameLayout layout{.border = bare ? 0 : borderOf(window.style)};
    RECT rest = rectAt(layout.border, layout.border, std::max(widthOf(window.rect) - 2 * layout.border, 0),
                       std::max(heightOf(window.rect) - 2 * layout.border, 0));
    if (window.has(WS_CAPTION) && !bare)
        layOutCaption(window, layout, rest);
    if (!window.has(WS_MINIMIZE)) {
        if (window.menu)
            layout.menuBar = cutTop(rest, kMenuBarHeight);
        layOutScrollBars(window, layout, rest);
    }
    layout.client = rest;
    return layout;
}

int16_t hitTestFrame(const Window& window, POINT onScreen)
{
    const RECT outer = windowOnScreen(window);
    if (!PtInRect(outer, onScreen))
        return HTNOWHERE;

    const POINT point = makePoint(onScreen.x - outer.left, onScreen.y - outer.top);
    const FrameLayout layout = layOutFrame(window);
    // The first match wins, so the buttons come before the caption that contains them. What
    // remains of a minimised window acts as caption, so it can be dragged, or restored by a double
    // click.
    const std::pair<RECT, int16_t> parts[] = {{layout.client, window.has(WS_MINIMIZE) ? HTCAPTION : HTCLIENT},
                                              {layout.closeButton, HTCLOSE},
                                              {layout.maximiseButton, HTMAXBUTTON},
                                              {layout.minimiseButton, HTMINBUTTON},
                                              {layout.caption, HTCAPTION},
                                              {layout.menuBar, HTMENU},
                                              {layout.scrollBars[SB_HORZ], HTHSCROLL},
                                              {layout.scrollBars[SB_VERT], HTVSCROLL}};
    for (const auto& [rect, part] : parts) {
        if (PtInRect(rect, point))
            return part;
    }
    return layout.border == kSizingBorder ? sizingPart(outer, point) : HTBORDER;
}

void paintFrame(const Window& window)
{
    const RECT outer = makeRect(0, 0, widthOf(window.rect), heightOf(window.rect));
    const FrameLayout layout = layOutFrame(window);
    if (layout.client == outer)
        return;

    const OwnedContext owned(GetWindowDC(window.handle));
    const HDC context = owned.get();
    // The fill below covers the full window, so the client area is clipped out first, or its
    // contents would be painted over.
    ExcludeClipRect(context, layout.client.left, layout.client.top, layout.client.right,
                    layout.client.bottom);
    SetBkMode(context, TRANSPARENT);

    const int face = !window.has(WS_CAPTION) ? COLOR_BTNFACE
                     : window.looksActive    ? COLOR_ACTIVECAPTION
                                             : COLOR_INACTIVECAPTION;
    fillRect(context, outer, GetSysColor(face));
    if (layout.border)
        frameRect(context, outer, GetSysColor(borderColour(window)));
    if (!IsRectEmpty(layout.caption))
        paintCaption(context, window, layout);
    if (!IsRectEmpty(layout.menuBar))
        paintMenuBar(context, window, layout.menuBar);

    // The rectangle around both bars also spans the client area, which is clipped out. What gets
    // filled is the bars and the corner between them.
    fillRect(context, enclosing(layout.scrollBars[SB_HORZ], layout.scrollBars[SB_VERT]),
             GetSysColor(COLOR_SCROLLBAR));
    for (const int bar : {SB_HORZ, SB_VERT}) {
        if (!IsRectEmpty(layout.scrollBars[bar]))
            paintScrollBar(context, window, bar, layout.scrollBars[bar]);
    }
}

} // namespace qv::user

void AdjustWindowRect(RECT* rect, uint32_t style, bool hasMenu)
{
    using namespace qv::user;
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CAPTION;
    // Both bits are required here, since WS_BORDER is one of them and alone brings no caption.
    const int above =
        ((style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0) + (hasMenu ? kMenuBarHeight : 0);
    *rect = qv::inflated(*rect, borderOf(style), borderOf(style));
    rect->top = qv::clampToShort(rect->top - above);
}
