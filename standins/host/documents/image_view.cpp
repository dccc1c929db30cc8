/*
 * Draws an image through its document's viewport and keeps that viewport in step with the window.
 * Size changes, scrolling, zooming and the rulers all end in viewChanged, which fits the scroll
 * bars, lets the box tool follow, and repaints. The viewport's origin counts image pixels, its
 * inset window pixels, so lengths are converted before the two are mixed.
 */
#include "standins/host/documents/image_view.h"

#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/user/user.h"
#include "standins/host/application.h"
#include "standins/host/documents/rulers.h"

namespace qv::host {
namespace {

// In window pixels: at double size, one line scrolls 8 image pixels.
constexpr int kScrollStep = 16;
constexpr COLORREF kEmptySpace = RGB(208, 210, 214);

/// Scroll positions are image pixels.
void fitScrollBar(Document& document, int bar)
{
    const bool across = bar == SB_HORZ;
    const RECT client = clientRect(document.window);
    const int inView =
        document.view.imageLength((across ? client.right : client.bottom) - document.view.inset);
    const int hidden = (across ? document.image().width() : document.image().height()) - inView;
    // At a reduction of 4, three hidden pixels would not fill one window pixel and are not worth a
    // bar. An image smaller than the window gives a negative number and also ends at 0.
    const int last = hidden < document.view.reduction ? 0 : hidden;

    int16_t& origin = across ? document.view.origin.x : document.view.origin.y;
    // After the window has grown or the image shrunk, this pulls the origin back so that no
    // needless space opens.
    origin = clampToShort(std::clamp<int>(origin, 0, last));
    SetScrollRange(document.window, bar, 0, last);
    setScrollPage(document.window, bar, inView);
    SetScrollPos(document.window, bar, origin);
}

/// Whether the image would be seen whole if the window had no scroll bars.
bool fitsWithoutBars(const Document& document)
{
    const Viewport& view = document.view;
    RECT needed = rectAt(0, 0, view.inset + view.windowLength(document.image().width()),
                         view.inset + view.windowLength(document.image().height()));
    // Comparing outer sizes makes the answer independent of the bars that are showing now.
    AdjustWindowRect(&needed, WS_OVERLAPPEDWINDOW, false);
    const RECT window = windowRect(document.window);
    return widthOf(needed) <= widthOf(window) && heightOf(needed) <= heightOf(window);
}

void viewChanged(Document& document)
{
    // A bar that comes or goes changes the client area, and with it the need for the other.
    static bool fitting = false;
    // Showing or hiding a bar sends WM_SIZE at once, which leads back here through changeView. The
    // outer call finishes the work, so the inner one returns.
    if (fitting)
        return;
    const ScopedValue once(fitting, true);
    if (fitsWithoutBars(document)) {
        // Equal limits hide a bar. Both go first, because otherwise each could take the room that
        // makes the other necessary.
        SetScrollRange(document.window, SB_HORZ, 0, 0);
        SetScrollRange(document.window, SB_VERT, 0, 0);
    }
    // The second pass measures the client area that the first one left.
    for (const int bar : {SB_HORZ, SB_VERT, SB_HORZ, SB_VERT})
        fitScrollBar(document, bar);

    BoxTool::follow(document);
    document.repaint();
    app().status.refresh();
}

void scroll(Document& document, int bar, WPARAM request, LPARAM thumb)
{
    const RECT client = clientRect(document.window);
    const int line = std::max(1, document.view.imageLength(kScrollStep));
    const int page = std::max(
        1, document.view.imageLength((bar == SB_HORZ ? client.right : client.bottom) - document.view.inset));
    int16_t& origin = bar == SB_HORZ ? document.view.origin.x : document.view.origin.y;
    const int16_t target = clampToShort(scrollTarget(document.window, bar, request, thumb, line, page));
    // A request that leads nowhere, such as a line up at the top, causes no repaint.
    if (std::exchange(origin, target) != target)
        viewChanged(document);
}

void scrollByKey(HWND window, WPARAM key)
{
    // Keys become scroll messages to the window itself, so extensions see them like any use of the
    // bars.
    if (key == VK_LEFT || key == VK_RIGHT)
        SendMessage(window, WM_HSCROLL, key == VK_LEFT ? SB_LINEUP : SB_LINEDOWN);
    else if (key == VK_UP || key == VK_DOWN)
        SendMessage(window, WM_VSCROLL, key == VK_UP ? SB_LINEUP : SB_LINEDOWN);
    else if (key == VK_PRIOR || key == VK_NEXT)
        SendMessage(window, WM_VSCROLL, key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN);
}

/// The pixel in the middle of what is shown stays there.
void zoom(Document& document, bool in)
{
    const RECT shown = shownRect(document);
    const RECT client = clientRect(document.window);
    Viewport& view = document.view;
    // The middle must be taken before the factor changes. If it is pixel 100 and 80 pixels are in
    // view afterwards, the origin becomes 60; viewChanged then clamps it to the scroll range.
    const POINT middle = view.toImage(makePoint(shown.right / 2, shown.bottom / 2));
    view.zoom(in);
    view.origin = makePoint(middle.x - view.imageLength(client.right - view.inset) / 2,
                            middle.y - view.imageLength(client.bottom - view.inset) / 2);
    viewChanged(document);
}

} // namespace

RECT shownRect(const Document& document)
{
    const Viewport& view = document.view;
    return intersection(clientRect(document.window),
                        rectAt(view.inset, view.inset,
                               view.windowLength(document.image().width() - view.origin.x),
                               view.windowLength(document.image().height() - view.origin.y)));
}

void paintImage(HDC dc, const Document& document)
{
    const Image image = document.image();
    const RECT shown = shownRect(document);
    const POINT first = document.view.origin;
    // Only the pixels in view are opened, from the origin to the one under the lower right corner.
    const POINT last = document.view.toImage({shown.right, shown.bottom});
    const OpenInstance inView(
        image.id(), IMA_READ,
        inclusiveOverlap({first.x, first.y, last.x, last.y}, image.rect()).value_or(RECT{}));
    {
        // The clip to the image must be undone before the next step. If it stayed, excluding the
        // image would leave nothing to paint, and the empty space would keep its old content.
        const SavedContext saved(dc);
        IntersectClipRect(dc, shown.left, shown.top, shown.right, shown.bottom);
        DISPLAYSETWINDOWPALETTE(document.window, image.type(), app().workspace.active() != &document,
                                image.id());
        DISPLAYINSTFACTOR(dc, shown, inView.id(), clampToShort(document.view.factor()), 0, 0);
    }
    // Leaving the image out of the fill avoids painting over it, and so flicker.
    ExcludeClipRect(dc, shown.left, shown.top, shown.right, shown.bottom);
    fillRect(dc, clientRect(document.window), kEmptySpace);
}

void drawSelection(HDC dc, const Document& document)
{
    const Selection& selection = document.selection();
    const ScopedPen dashes(dc, kBlack, PS_DOT);
    const Selected hollow(dc, GetStockObject(NULL_BRUSH));
    if (selection.shape == ARZSHAPE_ELLIPSE) {
        const POINT from = document.view.toWindow({selection.bounds.left, selection.bounds.top});
        const POINT to = document.view.toWindow({selection.bounds.right, selection.bounds.bottom});
        // GDI leaves out an ellipse's right and bottom edge, while the bounds include theirs,
        // hence the added pixel.
        Ellipse(dc, from.x, from.y, to.x + 1, to.y + 1);
    } else if (selection.shape == ARZSHAPE_POLYGON) {
        // A copy is converted, since the selection must stay in image coordinates.
        std::vector<POINT> corners = selection.vertices;
        for (POINT& corner : corners)
            corner = document.view.toWindow(corner);
        Polygon(dc, corners);
    }
}

void setRulersShown(Document& document, bool shown)
{
    document.rulers = shown;
    document.view.inset = shown ? kRulerWidth : 0;
    viewChanged(document);
}

bool changeView(Document& document, const MSG& message)
{
    switch (message.message) {
    case WM_SIZE:
        viewChanged(document);
        // False lets the default procedure see the new size too, which MDI needs for maximised
        // windows.
        return false;
    case WM_HSCROLL:
    case WM_VSCROLL:
        scroll(document, message.message == WM_HSCROLL ? SB_HORZ : SB_VERT, message.wParam, message.lParam);
        return true;
    case WM_KEYDOWN:
        scrollByKey(document.window, message.wParam);
        return true;
    default:
        // handleViewMessage brings WM_SYSCOMMAND here. Commands other than the two zooms, such as
        // moving or closing, are left to the default procedure.
        if (message.wParam != SC_ZOOMIN && message.wParam != SC_ZOOMOUT)
            return false;
        zoom(document, message.wParam == SC_ZOOMIN);
        return true;
    }
}

} // namespace qv::host
