/*
 * Routes the host's requests and messages to the functions that each tool overrides. `serve`
 * handles requests made through the tool's button, while `receive` first follows notifications
 * that change the tool's window and then passes on the rest. `window_` is shared by both paths:
 * while it is null, the tool neither paints nor handles messages.
 */
#include "extensions/processing/arz/area_tool.h"

#include "platform/user/mdi.h"

namespace qv::arz {
namespace {

constexpr uint16_t kSetButtonState = WM_USER + 1;
/// With this `HOSTN_TOOLEND` leaves the registration alone.
constexpr WPARAM kStayRegistered = 1;
/// How far the drawing of a shape reaches beyond its corners, in the window.
constexpr int kOverhang = 2;

bool endsTool(const MSG& message)
{
    return (message.message == WM_MDIACTIVATE && message.wParam == 0) ||
           (message.message == HOSTN_TOOLEND && message.wParam != kStayRegistered) ||
           message.message == HOSTN_IMAGESCHANGED || message.message == HOSTN_CLOSING;
}

} // namespace

int16_t AreaTool::serve(HWND mainWindow, HWND button, uint16_t request, const void* params)
{
    // Other extensions make these two requests as well, and have no windows to name.
    if (request == ARZTOOL_QUERY)
        return stage();
    if (request != ARZTOOL_POLYGONMODE) {
        kit::connect(mainWindow);
        button_ = button;
    }
    return guarded(kCommandHandled, [&] {
        act(request, params);
        return kCommandHandled;
    });
}

LRESULT AreaTool::receive(const MSG& message, int16_t stage)
{
    return guarded(LRESULT{0}, [&]() -> LRESULT {
        // `followHost` must come before the test of the window, since the notification that brings
        // the first window arrives while there is none.
        if (followHost(message) || !window_)
            return 0;
        // Passed on whatever its window and stage, unlike the messages below.
        if (message.message == HOSTN_SERVICE)
            return handle(message);
        // Waiting for the host's own handling lets the shape be painted over the image.
        if (message.hwnd != window_ || stage != STAGE_AFTER)
            return 0;
        if (message.message != WM_PAINT)
            return handle(message);
        paint(PaintContext(window_));
        return 0;
    });
}

void AreaTool::repaint(const RECT& bounds) const
{
    if (!window_)
        return;
    // Bounds may have their corners in any order. Window corners (50, 50) and (20, 30) become (20,
    // 30) to (50, 50), and with the overhang (18, 28) to (52, 52).
    const RECT covering = inflated(normalised(kit::toWindow(window_, bounds)), kOverhang, kOverhang);
    InvalidateRect(window_, &covering, false);
}

void AreaTool::beginDrag()
{
    // Replaces a grab that is still held, which is destroyed first.
    drag_.emplace(window_, clientRect(window_));
}

bool AreaTool::endDrag()
{
    if (!drag_)
        return false;
    drag_.reset();
    return true;
}

void AreaTool::act(uint16_t request, const void* params)
{
    switch (request) {
    case ARZTOOL_SELECT:
    case ARZTOOL_REINITIALISE:
        endDrag();
        client_.join();
        start(request == ARZTOOL_SELECT, params);
        break;
    case ARZTOOL_APPLY:
        endDrag();
        apply();
        break;
    case ARZTOOL_RELEASE:
        // Releasing returns here, so SVC_TOOLCHANGED is not sent for it.
        return resign();
    case ARZTOOL_POLYGONMODE:
        if (params)
            setClosed(*static_cast<const int16_t*>(params) != 0);
        return;
    default:
        return;
    }
    // Only selecting, reinitialising and applying get this far.
    if (request != ARZTOOL_REINITIALISE)
        kit::request(SVC_TOOLCHANGED);
}

/// True for the notifications that start, move or end a tool.
bool AreaTool::followHost(const MSG& message)
{
    if (endsTool(message)) {
        resign();
    } else if (message.message == HOSTN_TOOLWINDOW) {
        workOn(message.hwnd);
    } else if (message.message == HOSTN_UNREGISTERED) {
        // The tool is told while `window_` still names the old window; `workOn` then drops it.
        leaveWindow();
        workOn({});
    } else {
        return false;
    }
    return true;
}

void AreaTool::workOn(HWND window)
{
    // The grab belongs to the old window, so it ends before the change.
    endDrag();
    window_ = window;
    SendMessage(button_, kSetButtonState, window ? 1 : 0);
}

void AreaTool::resign()
{
    endDrag();
    // `window_` stays set here and is cleared when HOSTN_UNREGISTERED arrives.
    client_.leave();
}

} // namespace qv::arz
