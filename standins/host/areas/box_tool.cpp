#include "standins/host/areas/box_tool.h"

#include "controls/frames/frames.h"
#include "platform/user/user.h"
#include "standins/host/documents/image_view.h"

namespace qv::host {
namespace {

constexpr int kLeastDrag = 4;

bool isOverFrame(HWND window, LPARAM position)
{
    FRAMEPROC(window, WM_MOUSEMOVE, 0, position);
    return FRAMEPROC(window, WM_SETCURSOR, window.value, HTCLIENT) != 0;
}

} // namespace

bool BoxTool::attach(const Document& document)
{
    return FRAMECREATEHANDLE(document.window, document.image().rect()) &&
           FRAMESETTYPE(document.window, FRT_RESIZE);
}

void BoxTool::detach(const Document& document)
{
    FRAMEDESTROYHANDLE(document.window);
}

void BoxTool::follow(const Document& document)
{
    const HWND window = document.window;
    const Viewport& view = document.view;
    const bool isBox = document.selection().shape == ARZSHAPE_BOX;
    FRAMEHIDE(window);
    FRAMESETMAPPING(window, shownRect(document), static_cast<int32_t>(MAKELONG(view.origin.x, view.origin.y)),
                    clampToShort(view.magnification), clampToShort(view.reduction));
    FRAMESETMODE(window, isBox ? FRMODE_EDIT : FRMODE_OFF);
    if (isBox) {
        // Setting the type again puts the handles back on the new extent's corners.
        FRAMESETEXTENT(window, document.selection().bounds);
        FRAMESETTYPE(window, FRAMEGETTYPE(window));
    }
}

RECT BoxTool::extent(const Document& document)
{
    RECT rect;
    FRAMEGETEXTENT(document.window, &rect);
    return inclusiveOverlap(normalised(rect), document.image().rect()).value_or(rect);
}

// During a drag the frame is an inverted outline that FRAMES looks after itself.
BoxTool::Hidden::Hidden(const Document& document)
    : window_(GetCapture() == document.window ? HWND{} : document.window)
{
    FRAMEHIDE(window_);
}

BoxTool::Hidden::~Hidden()
{
    FRAMESHOW(window_);
}

bool BoxTool::handlePointer(const Document& document, const MSG& message)
{
    const HWND window = document.window;
    const POINT point = MAKEPOINT(message.lParam);
    if (message.message == WM_LBUTTONDOWN) {
        UpdateWindow(window);
        pressedBeside_ = isOverFrame(window, message.lParam) ? std::nullopt : std::optional(point);
    } else if (message.message == WM_LBUTTONUP ||
               (message.message == WM_MOUSEMOVE && !(message.wParam & MK_LBUTTON))) {
        pressedBeside_.reset();
    } else if (message.message == WM_MOUSEMOVE && pressedBeside_ &&
               std::max(std::abs(point.x - pressedBeside_->x), std::abs(point.y - pressedBeside_->y)) >=
                   kLeastDrag) {
        beginNewBox(document, message);
    }

    const bool handled = FRAMEPROC(window, message.message, message.wParam, message.lParam) != 0;
    if (message.message == WM_SETCURSOR && !handled)
        SetCursor(LoadCursor({}, IDC_CROSS));
    return handled;
}

void BoxTool::beginNewBox(const Document& document, const MSG& move)
{
    const HWND window = document.window;
    const POINT corner = *std::exchange(pressedBeside_, std::nullopt);
    FRAMEHIDE(window);
    FRAMESETMODE(window, FRMODE_CREATE);
    FRAMEPROC(window, WM_LBUTTONDOWN, move.wParam, MAKELONG(corner.x, corner.y));
    if (GetCapture() != window) {
        follow(document);
        document.repaint();
        return;
    }

    // The frame has put the pointer just beside the corner, but the user is already further on.
    POINT pointer = MAKEPOINT(move.lParam);
    ClientToScreen(window, &pointer);
    SetCursorPos(pointer.x, pointer.y);
}

} // namespace qv::host
