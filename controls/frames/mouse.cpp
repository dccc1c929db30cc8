/*
 * Turns mouse messages into changes of the frame. A press starts a drag that either creates a
 * frame or edits the part last found under the pointer; moves reshape and redraw it, and release
 * ends it. `frame.drag` is the state that tells these phases apart. The window is told of each
 * phase by `SendMessage` and may call back into the frame from there, so state must be consistent
 * before each message goes out.
 */
#include "controls/frames/frame.h"
#include "platform/user/user.h"

namespace qv::frames {
namespace {

/// From the first to the last pixel of a new frame.
constexpr int kFirstSpan = 9;
/// How close to the right and bottom of the image a new frame may start.
constexpr int kCreationMargin = 5;

void leadPointerTo(Frame& frame, POINT pixel)
{
    // Recorded before the pointer moves, so that the resulting move finds it.
    frame.drag->placed = pixel;
    placePointer(frame.window, pixel);
}

/// False when the window has answered by giving the frame up.
bool announceDrag(const Frame& frame)
{
    SendMessage(frame.window, FRM_CREATEBEGIN);
    // The window may have destroyed, replaced or switched off its frame while it handled the
    // message. `FRAMEPROC` still holds a reference, so comparing the address is valid.
    return frameOf(frame.window).get() == &frame && frame.mode != FRMODE_OFF;
}

void beginCreating(Frame& frame, POINT pointer)
{
    const RECT clip = frame.mapping.clip;
    // The announcement comes last, so a refused starting point sends no message.
    if (pointer.x > clip.right - kCreationMargin || pointer.y > clip.bottom - kCreationMargin ||
        !announceDrag(frame))
        return;
    SetCursor(LoadCursor(thisModule(), "Create2Cursor"));
    frame.shape.setUpright({pointer.x, pointer.y, pointer.x + kFirstSpan, pointer.y + kFirstSpan});
    frame.extent = frame.mapping.toImage(frame.shape.bounds);
    frame.hit = kBottomRight;

    // Near the border the pointer cannot reach the frame's corner: with the clip ending at 100 and
    // a press at 95, the corner is 104 but the pointer goes to 99.
    const POINT corner = makePoint(std::min(pointer.x + kFirstSpan, clip.right - 1),
                                   std::min(pointer.y + kFirstSpan, clip.bottom - 1));
    frame.drag.emplace(frame.window, RECT{corner.x, corner.y, clip.right, clip.bottom}, kBottomRight);
    frame.drag->creates = true;
    frame.drawing.reset();
    frame.redraw();
    leadPointerTo(frame, corner);
}

/// Leaves room for the rest of the frame beyond the grabbed part.
RECT limitsFor(Part part, const RECT& clip)
{
    // In a clip from 0 to 200, a right handle keeps the pointer within 9 to 200; the centre may
    // use it all.
    const auto inset = [](bool wanted) { return wanted ? kFirstSpan : 0; };
    return makeRect(clip.left + inset(columnOf(part) > 0), clip.top + inset(rowOf(part) > 0),
                    clip.right - inset(columnOf(part) < 0), clip.bottom - inset(rowOf(part) < 0));
}

void beginEditing(Frame& frame, POINT pointer)
{
    const Part part = frame.hit;
    if (part == kNoPart || !announceDrag(frame))
        return;
    Drag& drag = frame.drag.emplace(frame.window, limitsFor(part, frame.mapping.clip), part);
    drag.boundsAtPress = frame.shape.bounds;
    drag.lastPointer = pointer;
    // With `drag` set, an upright frame changes here from solid to outline.
    frame.redraw();
    // A press may be some pixels off the handle's point; the pointer is moved onto it.
    if (part != kCentre)
        leadPointerTo(frame, pixelOf(frame.shape.points[part]));
}

void follow(Frame& frame, Drag& drag, POINT pointer)
{
    Shape& shape = frame.shape;
    if (drag.creates && frame.type != FRT_POW2) {
        const LongRect& now = shape.bounds;
        // The top left corner stays put, and each side keeps its first span even if the pointer
        // comes closer.
        shape.setUpright({now.left, now.top, std::max<int>(pointer.x, now.left + kFirstSpan),
                          std::max<int>(pointer.y, now.top + kFirstSpan)});
    } else if (drag.part == kCentre) {
        // Moves by the step since the last call, so `lastPointer` must be updated each time.
        shape.moveBy(pointer.x - drag.lastPointer.x, pointer.y - drag.lastPointer.y);
        drag.lastPointer = pointer;
    } else {
        dragHandle(frame.type, shape, drag.part, pointer, drag.boundsAtPress);
        // Keeping the ratio can take the corner away from the pointer, which is then brought back
        // to it. `move()` has already cleared `placed`, so the value set here lasts until the next
        // move.
        if (frame.type == FRT_ASPECT && isCorner(drag.part))
            leadPointerTo(frame, pixelOf(shape.points[drag.part]));
    }
    frame.extent = frame.mapping.toImage(shape.bounds);
}

void press(Frame& frame, POINT pointer)
{
    if (frame.drag || !PtInRect(frame.mapping.clip, pointer))
        return;
    if (frame.mode == FRMODE_CREATE)
        beginCreating(frame, frame.mapping.snapped(pointer));
    else
        beginEditing(frame, frame.mapping.snapped(pointer));
}

void move(Frame& frame, POINT pointer)
{
    const bool inside = PtInRect(frame.mapping.clip, pointer);
    if (!frame.drag) {
        // A hidden frame yields `kNoPart`, so pressing on it starts no edit.
        frame.hit = inside && frame.shown ? partUnder(frame.type, frame.shape, pointer) : kNoPart;
    } else if (inside) {
        // The expected position is used up by whichever move comes next. If it matches, the shape
        // stays, but redraw and message still follow.
        if (std::exchange(frame.drag->placed, std::nullopt) != pointer)
            follow(frame, *frame.drag, frame.mapping.snapped(pointer));
        frame.redraw();
        SendMessage(frame.window, FRM_DRAGGING);
    }
}

void release(Frame& frame)
{
    if (!frame.drag)
        return;
    if (frame.drag->creates)
        frame.mode = FRMODE_EDIT;
    // Must precede `redraw()`, which would otherwise still draw the dragging look.
    frame.drag.reset();
    frame.shown = true;
    frame.redraw();
    SetCursor(LoadCursor({}, IDC_ARROW));
    SendMessage(frame.window, FRM_DRAGEND);
}

bool chooseCursor(const Frame& frame)
{
    if (frame.mode == FRMODE_CREATE)
        SetCursor(LoadCursor(thisModule(), "Create1Cursor"));
    else if (frame.hit != kNoPart)
        SetCursor(cursorOver(frame.type, frame.hit));
    else
        return false;
    return true;
}

} // namespace
} // namespace qv::frames

int16_t FRAMEPROC(HWND window, uint16_t message, WPARAM /*wParam*/, LPARAM lParam)
{
    using namespace qv::frames;
    // This reference keeps the frame alive through the handlers, even if the window destroys it in
    // answer to a message.
    const auto frame = frameOf(window);
    if (!frame || frame->mode == FRMODE_OFF)
        return 0;
    switch (message) {
    case WM_CREATE:
        frame->drag.reset();
        return 0;
    case WM_SETCURSOR:
        return LOWORD(lParam) == HTCLIENT && chooseCursor(*frame);
    case WM_LBUTTONDOWN:
        press(*frame, MAKEPOINT(lParam));
        return 0;
    case WM_MOUSEMOVE:
        move(*frame, MAKEPOINT(lParam));
        return 0;
    case WM_LBUTTONUP:
    // A cancelled drag ends like a release and keeps the shape reached so far.
    case WM_CANCELMODE:
        release(*frame);
        return 0;
    default:
        return 0;
    }
}
