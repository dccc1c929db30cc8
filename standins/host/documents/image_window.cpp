/*
 * Creates the MDI child window of a document and routes its messages. The window procedure looks
 * the document up by its handle, and handle passes the message to painting, activation, pointer or
 * view code. Extensions are offered many of these messages before and after the host's own work,
 * so the order of calls decides who draws on top and who gets a click. A window's place and zoom
 * are settled before it is created.
 */
#include "standins/host/documents/image_window.h"

#include "platform/user/mdi.h"
#include "standins/host/application.h"
#include "standins/host/documents/image_view.h"
#include "standins/host/documents/rulers.h"
#include "standins/host/failures.h"
#include "standins/host/window/file_commands.h"

namespace qv::host {
namespace {

constexpr const char* kClassName = "QvImageWindow";
// A tiny image still gets a window with this much client area, before any scroll bars.
constexpr SIZE kSmallestClient{180, 100};
constexpr int kCascadeSteps = 8;
constexpr int kGap = 4;

bool forward(const Document& document, ClientStage stage, const MSG& message)
{
    return app().clients.forward(document.window, stage, message.message, message.wParam, message.lParam);
}

LRESULT byDefault(const MSG& message)
{
    return DefMDIChildProc(message.hwnd, message.message, message.wParam, message.lParam);
}

void paint(Document& document)
{
    RECT area;
    // The update rectangle must be fetched before PaintContext begins painting, which empties it.
    // Extensions receive a pointer to this local variable, valid only during the call.
    GetUpdateRect(document.window, &area);
    const MSG message{document.window, WM_PAINT, 0, toParam(&area)};

    const BoxTool::Hidden box(document);
    forward(document, STAGE_BEFORE, message);
    // The paint context ends with this statement. What follows draws through window contexts,
    // which are not limited to the update region, and each layer covers the ones before:
    // selection, extensions, floating object, rulers.
    paintImage(PaintContext(document.window), document);
    if (!app().tools.shows(document))
        drawSelection(WindowContext(document.window), document);
    forward(document, STAGE_AFTER, message);
    app().floating.paint(WindowContext(document.window), document);
    if (document.rulers)
        drawRulers(WindowContext(document.window), document);
}

/// Tools drop their registration when their window is deactivated, so they are started afresh each time.
void activate(Document& document, const MSG& message)
{
    const bool active = message.wParam != 0;
    if (active)
        app().workspace.windowActivated(document);
    else
        app().tools.leave(document);

    forward(document, STAGE_BEFORE, message);
    byDefault(message);
    // Tools start only after the default procedure has finished the activation, whereas leaving
    // happens before anyone else hears of it.
    if (active)
        app().tools.enter(document);
    forward(document, STAGE_AFTER, message);
}

/// A floating object comes first, and the box tool last, so that it gets only what no extension wants.
bool handlePointer(Document& document, const MSG& message)
{
    // The status display follows the pointer even when something below takes the message.
    if (message.message == WM_MOUSEMOVE)
        app().status.showPointer(document.window, document.view.toImage(MAKEPOINT(message.lParam)));
    if (app().floating.handlePointer(document, message))
        return true;
    // The first taker ends the chain: an extension that accepts the message in the first stage
    // keeps it from the second stage and from the tools.
    return forward(document, STAGE_BEFORE, message) || forward(document, STAGE_AFTER, message) ||
           app().tools.handlePointer(document, message);
}

LRESULT handleViewMessage(Document& document, const MSG& message)
{
    forward(document, STAGE_BEFORE, message);
    const LRESULT result = changeView(document, message) ? 0 : byDefault(message);
    // A system command can close the window and destroy the document with it. The handle is
    // therefore taken from the message, and the document is touched again only if the window still
    // exists.
    if (IsWindow(message.hwnd))
        forward(document, STAGE_AFTER, message);
    return result;
}

LRESULT handle(Document& document, const MSG& message)
{
    switch (message.message) {
    case WM_PAINT:
        paint(document);
        return 0;
    case WM_MDIACTIVATE:
        activate(document, message);
        return 0;
    case WM_CLOSE:
        attempt([&] { closeAsking(document); });
        // The default procedure would destroy the window, so it is not called: closing is up to
        // closeAsking.
        return 0;
    case WM_COMMAND:
        if (message.wParam != HOSTCMD_REPAINT)
            return byDefault(message);
        document.repaint();
        app().clients.notify(HOSTN_DISPLAYCHANGED, document.window);
        return 0;
    case WM_DESTROY:
        BoxTool::detach(document);
        return 0;
    case WM_SETCURSOR:
        // Over the frame, the default procedure chooses the sizing cursors.
        if (LOWORD(message.lParam) != HTCLIENT)
            return byDefault(message);
        // The arrow is set first, so that whoever handles the message next can replace it.
        SetCursor(LoadCursor({}, IDC_ARROW));
        handlePointer(document, message);
        return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_CANCELMODE:
        handlePointer(document, message);
        return 0;
    case WM_SIZE:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_SYSCOMMAND:
    case WM_KEYDOWN:
        return handleViewMessage(document, message);
    default:
        return app().tools.handleFrameMessage(document, message.message) ? 0 : byDefault(message);
    }
}

LRESULT imageWindowProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        // MDI wraps the caller's structure: the creation parameter points to the MDICREATESTRUCT,
        // whose lParam carries the document. Storing the handle here is what lets later messages
        // find the document.
        const auto* creation =
            static_cast<const MDICREATESTRUCT*>(pointerFrom<CREATESTRUCT>(lParam)->lpCreateParams);
        Document& document = *pointerFrom<Document>(creation->lParam);
        document.window = window;
        // Returning -1 makes the creation fail, which createImageWindow reports as false.
        return BoxTool::attach(document) ? 0 : -1;
    }
    Document* document = app().workspace.inWindow(window);
    return document ? handle(*document, {window, message, wParam, lParam})
                    : DefMDIChildProc(window, message, wParam, lParam);
}

RECT frameAround(const Document& document)
{
    RECT rect = rectAt(
        0, 0, std::max<int>(document.view.windowLength(document.image().width()), kSmallestClient.width),
        std::max<int>(document.view.windowLength(document.image().height()), kSmallestClient.height));
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, false);
    return rect;
}

/// The first place beside or below another image's window where one of this size covers none.
std::optional<RECT> freePlaceIn(const RECT& room, int width, int height)
{
    const RECT onScreen = windowRect(app().workspace.client);
    std::vector<RECT> taken;
    std::vector<RECT> places{rectAt(0, 0, width, height)};
    for (const HWND window : childrenOf(app().workspace.client)) {
        // Window rectangles are in screen coordinates, places in those of the client: with the
        // client at (100,80), a window at (110,90) is taken as (10,10). The reference lasts only
        // until the next element is added, so it is used within this round alone.
        const RECT& other = taken.emplace_back(translated(windowRect(window), -onScreen.left, -onScreen.top));
        places.push_back(rectAt(other.right + kGap, other.top, width, height));
        places.push_back(rectAt(other.left, other.bottom + kGap, width, height));
    }
    // The place that reaches least far right or down wins: one ending at (300,200) comes before
    // one ending at (250,400), as 300 is less than 400.
    std::ranges::sort(places, {}, [](const RECT& place) { return std::max(place.right, place.bottom); });
    for (const RECT& place : places) {
        const auto isClear = [&](const RECT& other) { return IsRectEmpty(intersection(place, other)); };
        // An intersection equal to the place itself means that it lies wholly inside the room.
        if (intersection(place, room) == place && std::ranges::all_of(taken, isClear))
            return place;
    }
    return std::nullopt;
}

/// Zooms out until the window fits. Without a free place it goes a step further down than the one before.
RECT placeIn(const RECT& room, Document& document)
{
    const auto fits = [&](const RECT& rect) {
        return widthOf(rect) <= widthOf(room) && heightOf(rect) <= heightOf(room);
    };
    // The frame is measured again after each step. At the largest reduction the loop ends even if
    // the window is still too big.
    while (!fits(frameAround(document)) && document.view.reduction < Viewport::kLargestReduction)
        document.view.zoom(false);

    const RECT frame = frameAround(document);
    if (const std::optional<RECT> place = freePlaceIn(room, widthOf(frame), heightOf(frame)))
        return *place;
    // Document 10 starts two caption heights down and across, since 10 % 8 is 2.
    const int step = document.number() % kCascadeSteps * GetSystemMetrics(SM_CYCAPTION);
    // The inner limit keeps the window inside the room, and the outer one puts a window larger
    // than the room at 0.
    return rectAt(std::max(0, std::min(step, widthOf(room) - widthOf(frame))),
                  std::max(0, std::min(step, heightOf(room) - heightOf(frame))), widthOf(frame),
                  heightOf(frame));
}

} // namespace

bool createImageWindow(HWND client, Document& document, const std::string& title)
{
    // Without CS_DBLCLKS the window would never receive WM_LBUTTONDBLCLK.
    const WNDCLASS description{
        .style = CS_DBLCLKS, .lpfnWndProc = imageWindowProc, .lpszClassName = kClassName};
    // For later windows the class exists already, so this call fails and its result is ignored.
    RegisterClass(&description);

    const RECT place = placeIn(clientRect(client), document);
    const MDICREATESTRUCT creation{.szClass = kClassName,
                                   .szTitle = title.c_str(),
                                   .x = place.left,
                                   .y = place.top,
                                   .cx = clampToShort(widthOf(place)),
                                   .cy = clampToShort(heightOf(place)),
                                   .lParam = toParam(&document)};
    // SendMessage returns after WM_CREATE has been handled, so the local structure and the title
    // live long enough, and the document knows its window on success.
    return SendMessage(client, WM_MDICREATE, 0, toParam(&creation)) != 0;
}

} // namespace qv::host
