/*
 * Ties the selection frame of FRAMES to an image window and adds the drawing of new boxes in any
 * direction. `follow` pushes the document's selection and view into the frame, and `extent` reads
 * the frame's rectangle back. Pointer messages go to the frame unless the press fell beside it;
 * then they go to `drawNewBox` until the button is up. Its progress is sent to the window as FRM_
 * messages, and the selection itself is not changed here.
 */
#include "standins/host/areas/box_tool.h"

#include "controls/frames/frames.h"
#include "platform/user/user.h"
#include "standins/host/documents/image_view.h"

namespace qv::host {
namespace {

/// Between the frame's border and its inside lies a thin ring that the frame does not claim.
bool isOverFrame(const Document& document, LPARAM position)
{
    const Selection& selection = document.selection();
    // WM_SETCURSOR carries no position, so a mouse move tells the frame where the pointer is
    // before it is asked.
    FRAMEPROC(document.window, WM_MOUSEMOVE, 0, position);
    return FRAMEPROC(document.window, WM_SETCURSOR, document.window.value, HTCLIENT) != 0 ||
           (selection.shape == ARZSHAPE_BOX &&
            PtInRect(selection.bounds, document.view.toImage(MAKEPOINT(position))));
}

void placeFrame(HWND window, const RECT& box)
{
    FRAMESETMODE(window, FRMODE_EDIT);
    FRAMESETEXTENT(window, box);
    // Setting the type again puts the handles back on the new extent's corners.
    FRAMESETTYPE(window, FRT_RESIZE);
}

/// Points of the window beyond the image stand for its nearest pixels.
RECT boxBetween(const Document& document, POINT from, POINT to)
{
    const RECT whole = document.image().rect();
    const auto pixelAt = [&](POINT point) {
        const POINT pixel = document.view.toImage(point);
        return POINT{std::clamp(pixel.x, whole.left, whole.right),
                     std::clamp(pixel.y, whole.top, whole.bottom)};
    };
    // Sorting the corners lets a drag go up or left: from pixel (50, 40) to (10, 20) gives 10, 20,
    // 50, 40.
    return normalised({pixelAt(from).x, pixelAt(from).y, pixelAt(to).x, pixelAt(to).y});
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
    FRAMEHIDE(window);
    // The origin travels as one 32-bit number, x in the low word and y in the high one: (2, 3)
    // becomes 0x00030002.
    FRAMESETMAPPING(window, shownRect(document), static_cast<int32_t>(MAKELONG(view.origin.x, view.origin.y)),
                    clampToShort(view.magnification), clampToShort(view.reduction));
    if (document.selection().shape == ARZSHAPE_BOX)
        placeFrame(window, document.selection().bounds);
    else
        FRAMESETMODE(window, FRMODE_OFF);
}

RECT BoxTool::extent(const Document& document)
{
    RECT rect;
    FRAMEGETEXTENT(document.window, &rect);
    // Corners are sorted and clipped to the image. If nothing overlaps, the rectangle comes back
    // just as the frame gave it.
    return inclusiveOverlap(normalised(rect), document.image().rect()).value_or(rect);
}

BoxTool::Hidden::Hidden(const Document& document) : window_(document.window)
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
    if (message.message == WM_LBUTTONDOWN) {
        // `follow` leaves the frame hidden until the next paint, so a pending paint is carried out
        // before the frame is asked about the press.
        UpdateWindow(window);
        const bool beside = !isOverFrame(document, message.lParam);
        pressedBeside_ = beside ? std::optional(MAKEPOINT(message.lParam)) : std::nullopt;
    }
    // WM_SETCURSOR still goes to the frame, as its wParam is a window and not the button flags
    // that `drawNewBox` reads.
    if (pressedBeside_ && message.message != WM_SETCURSOR) {
        drawNewBox(document, message);
        return true;
    }

    const bool handled = FRAMEPROC(window, message.message, message.wParam, message.lParam) != 0;
    if (message.message == WM_SETCURSOR && !handled)
        SetCursor(LoadCursor({}, IDC_CROSS));
    return handled;
}

// The frame's own way of drawing a new one goes only down and to the right.
void BoxTool::drawNewBox(const Document& document, const MSG& message)
{
    const HWND window = document.window;
    const POINT from = *pressedBeside_;
    const POINT to = MAKEPOINT(message.lParam);
    // The capture doubles as the sign that a box has been begun. From (100, 100), a move to (103,
    // 102) is 3 pixels at most and does nothing, while (104, 100) begins one; after that, smaller
    // distances count too.
    const bool drawing = GetCapture() == window;
    if (!(message.wParam & MK_LBUTTON)) {
        // Forgotten before FRM_DRAGEND is sent, so later messages go to the frame again. A press
        // that never became a drag ends here silently.
        pressedBeside_.reset();
        if (drawing) {
            ReleaseCapture();
            SendMessage(window, FRM_DRAGEND);
        }
    } else if (drawing || std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) >= kLeastDrag) {
        if (!drawing) {
            SetCapture(window);
            SendMessage(window, FRM_CREATEBEGIN);
        }
        // Lasts to the end of the block, so the frame reappears only after it has moved and the
        // window has handled FRM_DRAGGING.
        const Hidden untilMoved(document);
        placeFrame(window, boxBetween(document, from, to));
        SendMessage(window, FRM_DRAGGING);
    }
}

} // namespace qv::host
