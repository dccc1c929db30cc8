/*
 * Implements the child window of the margins dialog, in which a frame stands for the scan window
 * on the bed. The window procedure attaches a `Control` to each window and hands messages to
 * `handle`, which changes the frame and redraws it by inversion. Edges set by the dialog arrive in
 * bed pixels and are scaled down to the control; edges dragged with the mouse are scaled up and
 * posted back to the parent. The size and the bed's extent must be known before either scaling
 * means anything. Preview lines are drawn straight to the window and are not kept.
 */
#include "acquisition/scanners/framework/margin_control.h"

#include "common/status.h"
#include "platform/gdi/cursor.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace qv::scanners {
namespace {

// The frame's coordinates start this many pixels inside the client area; `mouseIn` subtracts it
// and the drawing adds it.
constexpr int kBorder = 2;
// Pixels on either side of an edge that still grab it: an edge at 50 answers from 48 to 52.
constexpr int kTolerance = 2;

// All four edges are inclusive and count from the inside of the border, so a full frame in 200
// pixels runs from 0 to 199.
struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const Edges&) const = default;
};

// What the mouse holds. Two adjoining edges together are a corner; `move` excludes the edges,
// since it needs a point farther inside than the tolerance.
struct Grabs {
    bool left = false, right = false, top = false, bottom = false, move = false;

    bool any() const { return left || right || top || bottom || move; }
};

/// The control's state, owned through its first window long.
struct Control {
    Edges frame;
    // The frame now inverted on the screen, which may differ from `frame`; empty when there is
    // none to erase.
    std::optional<Edges> drawn;
    // The bed in pixels and the control's inside. Both are kept at 1 or more, because the scalings
    // divide by them.
    int extentWidth = 1, extentHeight = 1;
    int innerWidth = 1, innerHeight = 1;
    // From the frame's top left corner to the mouse at the press, so that a moved frame does not
    // jump to the pointer.
    POINT offset;
    Grabs grabs;
    bool dragging = false;
    // False once the origin is fixed: then only the right and bottom edges can be grabbed.
    bool allEdges = true;
    HINSTANCE cursorModule;
    BITMAPINFO line;
};

// Null before `create` and after `destroy`; the window procedure tests for that.
Control* controlOf(HWND window)
{
    return reinterpret_cast<Control*>(GetWindowLong(window, 0));
}

void create(HWND window)
{
    auto control = std::make_unique<Control>();
    BITMAPINFOHEADER& header = control->line.bmiHeader;
    header.biHeight = 1;
    header.biBitCount = 8;
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<uint8_t>(i);
        // A grey ramp in which each index is its own level, so preview bytes can be drawn as they
        // are.
        control->line.bmiColors[i] = {level, level, level, 0};
    }
    // From here the window owns the state, and `destroy` takes it back. Releasing only in this
    // call leaves nothing to clean up if building the state throws.
    SetWindowLong(window, 0, reinterpret_cast<intptr_t>(control.release()));
}

void destroy(HWND window)
{
    std::unique_ptr<Control> owned(controlOf(window));
    // Cleared so that messages still to come after WM_DESTROY find no state and get the default
    // handling.
    SetWindowLong(window, 0, 0);
}

// A new size discards the old frame and selects the whole inside: a width of 204 gives 200 pixels
// and a frame from 0 to 199.
void resize(Control& control, int width, int height)
{
    control.innerWidth = std::max(width - 2 * kBorder, 1);
    control.innerHeight = std::max(height - 2 * kBorder, 1);
    control.line.bmiHeader.biWidth = control.innerWidth;
    control.frame = {0, 0, control.innerWidth - 1, control.innerHeight - 1};
    control.drawn.reset();
}

void drawBorder(HWND window, HDC dc)
{
    const RECT client = clientRect(window);
    const Selected pen(dc, GetStockObject(BLACK_PEN));
    const Selected brush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
}

/// Inverting twice restores the pixels, so drawing a frame again erases it.
void invertFrame(HDC dc, const Edges& frame)
{
    const int mode = SetROP2(dc, R2_NOT);
    const Selected brush(dc, GetStockObject(NULL_BRUSH));
    // `Rectangle` leaves out its right and bottom coordinates; the added 1 brings the inclusive
    // edges back.
    Rectangle(dc, frame.left + kBorder, frame.top + kBorder, frame.right + kBorder + 1,
              frame.bottom + kBorder + 1);
    SetROP2(dc, mode);
}

void paint(HWND window, Control& control)
{
    const PaintContext dc(window);
    const RECT client = clientRect(window);
    {
        const Selected pen(dc, GetStockObject(NULL_PEN));
        FillRect(dc, client, GetStockObject(WHITE_BRUSH));
    }
    drawBorder(window, dc);
    // The white fill has already removed the old frame. Erasing it by inversion as well would draw
    // it again.
    invertFrame(dc, control.frame);
    control.drawn = control.frame;
}

void redrawFrame(HWND window, Control& control)
{
    const WindowContext dc(window);
    drawBorder(window, dc);
    // The old frame must go at the place where it was drawn, not where `frame` now is, or its
    // lines would stay behind.
    if (control.drawn)
        invertFrame(dc, *control.drawn);
    invertFrame(dc, control.frame);
    control.drawn = control.frame;
}

/// Before and after a preview the frame is inverted once each, so it leaves the picture and comes back.
void toggleFrame(HWND window, Control& control, bool shown)
{
    const WindowContext dc(window);
    drawBorder(window, dc);
    invertFrame(dc, control.frame);
    control.drawn = shown ? std::optional(control.frame) : std::nullopt;
}

// Takes one edge from the dialog, in bed pixels: 1275 of 2550 in an inside of 200 lands on 100.
// Nothing is posted back, so the dialog's own change does not return to it as a message.
void setEdge(HWND window, Control& control, uint16_t message, int pixels)
{
    const auto scaled = [](int inner, int value, int extent) {
        return static_cast<int>(int64_t{inner} * value / std::max(extent, 1));
    };
    switch (message) {
    case MC_LEFT:
        control.frame.left = scaled(control.innerWidth, pixels, control.extentWidth);
        break;
    case MC_RIGHT:
        control.frame.right = scaled(control.innerWidth, pixels, control.extentWidth);
        break;
    case MC_TOP:
        control.frame.top = scaled(control.innerHeight, pixels, control.extentHeight);
        break;
    default:
        control.frame.bottom = scaled(control.innerHeight, pixels, control.extentHeight);
    }
    redrawFrame(window, control);
}

void drawPreviewLine(HWND window, const Control& control, int line, const uint8_t* bytes)
{
    if (!bytes)
        return;
    const WindowContext dc(window);
    SetDIBitsToDevice(dc, kBorder, kBorder + line, control.innerWidth - 1, 1, 0, 0, 0, 1, bytes,
                      &control.line, DIB_RGB_COLORS);
}

// Clamping to the inside lets a drag that runs over the border stop at the outermost pixel.
POINT mouseIn(const Control& control, LPARAM lParam)
{
    const POINT mouse = MAKEPOINT(lParam);
    return {static_cast<int16_t>(std::clamp(mouse.x - kBorder, 0, control.innerWidth - 1)),
            static_cast<int16_t>(std::clamp(mouse.y - kBorder, 0, control.innerHeight - 1))};
}

Grabs hitTest(const Control& control, POINT at)
{
    const Edges& f = control.frame;
    const auto near = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    const bool alongX = at.x >= f.left - kTolerance && at.x <= f.right + kTolerance;
    const bool alongY = at.y >= f.top - kTolerance && at.y <= f.bottom + kTolerance;
    Grabs grabs;
    if (control.allEdges) {
        grabs.left = near(at.x, f.left) && alongY;
        grabs.top = near(at.y, f.top) && alongX;
        grabs.move = at.x > f.left + kTolerance && at.x < f.right - kTolerance && at.y > f.top + kTolerance &&
                     at.y < f.bottom - kTolerance;
    }
    // In a frame narrower than the tolerance both edges are near; left wins over right, and top
    // over bottom, so opposite edges are never dragged together.
    grabs.right = !grabs.left && near(at.x, f.right) && alongY;
    grabs.bottom = !grabs.top && near(at.y, f.bottom) && alongX;
    return grabs;
}

HCURSOR cursorFor(const Control& control, const Grabs& grabs)
{
    const bool horizontal = grabs.left || grabs.right;
    const bool vertical = grabs.top || grabs.bottom;
    // Equal flags mean top left or bottom right, which share one diagonal; unequal ones mean the
    // other two corners.
    if (horizontal && vertical)
        return LoadCursor({}, (grabs.left == grabs.top) ? IDC_SIZENWSE : IDC_SIZENESW);
    if (horizontal)
        return LoadCursor({}, IDC_SIZEWE);
    if (vertical)
        return LoadCursor({}, IDC_SIZENS);
    // If the module has no such cursor, the arrow below serves instead.
    if (grabs.move)
        if (const HCURSOR move = LoadCursor(control.cursorModule, "CURSOR_NSEW"))
            return move;
    return LoadCursor({}, IDC_ARROW);
}

void hover(HWND window, Control& control, LPARAM lParam)
{
    const POINT mouse = MAKEPOINT(lParam);
    const RECT client = clientRect(window);
    if (mouse.x < client.left || mouse.y < client.top || mouse.x >= client.right ||
        mouse.y >= client.bottom) {
        if (GetCapture() == window)
            ReleaseCapture();
        control.dragging = false;
        return;
    }
    // With the capture held, the first move outside the window still arrives here, and the branch
    // above can then release it.
    if (GetCapture() != window)
        SetCapture(window);
    control.grabs = hitTest(control, mouseIn(control, lParam));
    SetCursor(cursorFor(control, control.grabs));
}

// Works out the frame for the mouse position without changing the control, so that `report` can
// still compare old and new.
Edges dragged(const Control& control, POINT at)
{
    Edges next = control.frame;
    const Grabs& grabs = control.grabs;
    if (grabs.move) {
        const int width = next.right - next.left;
        const int height = next.bottom - next.top;
        // The size stays as it is: a frame from 0 to 50 in an inside of 200 can move to 149 at
        // most, its right edge then at 199. The inner `max` keeps the upper bound from falling
        // below 0.
        next.left = std::clamp(at.x - control.offset.x, 0, std::max(control.innerWidth - 1 - width, 0));
        next.top = std::clamp(at.y - control.offset.y, 0, std::max(control.innerHeight - 1 - height, 0));
        next.right = next.left + width;
        next.bottom = next.top + height;
        return next;
    }
    if (grabs.left)
        next.left = std::min<int>(at.x, next.right - 1);
    if (grabs.top)
        next.top = std::min<int>(at.y, next.bottom - 1);
    if (grabs.right)
        next.right = std::max<int>(at.x, next.left + 1);
    if (grabs.bottom)
        next.bottom = std::max<int>(at.y, next.top + 1);
    return next;
}

/// Tells the dialog of each edge that moved, in the bed's pixels.
void report(HWND window, const Control& control, const Edges& next)
{
    const HWND parent = GetParent(window);
    const auto post = [&](uint16_t message, int64_t value) {
        // Posted, so the dialog acts after this mouse message is done; the clamp keeps the value
        // within a positive 16-bit number.
        PostMessage(parent, message, static_cast<WPARAM>(std::clamp<int64_t>(value, 0, 32767)));
    };
    const int64_t w = control.extentWidth, h = control.extentHeight;
    if (next.left != control.frame.left)
        post(MC_LEFT, w * next.left / control.innerWidth);
    if (next.top != control.frame.top)
        post(MC_TOP, h * next.top / control.innerHeight);
    if (next.right != control.frame.right)
        post(MC_RIGHT, w * (next.right + 1) / control.innerWidth - 1);
    if (next.bottom != control.frame.bottom)
        post(MC_BOTTOM, h * (next.bottom + 1) / control.innerHeight - 1);
}

void drag(HWND window, Control& control, LPARAM lParam)
{
    const Edges next = dragged(control, mouseIn(control, lParam));
    if (next == control.frame)
        return;
    // Must come before the assignment: `report` finds the moved edges by comparing with the old
    // frame.
    report(window, control, next);
    control.frame = next;
    redrawFrame(window, control);
}

void press(HWND window, Control& control, LPARAM lParam)
{
    const POINT at = mouseIn(control, lParam);
    // Tested afresh at the press and then left alone until the button is released, so a drag keeps
    // its edges even when the pointer strays from them.
    control.grabs = hitTest(control, at);
    if (!control.grabs.any())
        return;
    if (GetCapture() != window)
        SetCapture(window);
    control.offset = {static_cast<int16_t>(at.x - control.frame.left),
                      static_cast<int16_t>(at.y - control.frame.top)};
    control.dragging = true;
}

void stopDragging(HWND window, Control& control)
{
    control.dragging = false;
    if (GetCapture() == window)
        ReleaseCapture();
}

LRESULT handle(HWND window, Control& control, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        resize(control, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT:
        paint(window, control);
        return 0;
    case MC_LEFT:
    case MC_RIGHT:
    case MC_TOP:
    case MC_BOTTOM:
        setEdge(window, control, message, static_cast<int16_t>(wParam));
        return 0;
    case MC_EXTENT:
        // Width is in the high word and height in the low one, the reverse of WM_SIZE.
        control.extentWidth = std::max<int>(static_cast<int16_t>(HIWORD(lParam)), 1);
        control.extentHeight = std::max<int>(static_cast<int16_t>(LOWORD(lParam)), 1);
        return 0;
    case MC_REDRAWFRAME:
        redrawFrame(window, control);
        return 0;
    case MC_PREVIEWLINE:
        drawPreviewLine(window, control, wParam, reinterpret_cast<const uint8_t*>(lParam));
        return 0;
    case MC_PREVIEWSTART:
    case MC_PREVIEWDONE:
        toggleFrame(window, control, message == MC_PREVIEWDONE);
        return 0;
    case MC_CURSORMODULE:
        control.cursorModule = HINSTANCE{wParam};
        return 0;
    case MC_FIXEDORIGIN:
        control.allEdges = false;
        return 0;
    case WM_MOUSEMOVE:
        control.dragging ? drag(window, control, lParam) : hover(window, control, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        press(window, control, lParam);
        return 0;
    case WM_LBUTTONUP:
        stopDragging(window, control);
        return 0;
    case WM_KILLFOCUS:
        SetCursor(LoadCursor({}, IDC_ARROW));
        control.dragging = false;
        return 0;
    case WM_SETCURSOR:
        // The class has no cursor of its own: the one that the last move chose stays.
        return 1;
    case WM_SETFOCUS:
    case WM_GETDLGCODE:
    case WM_KEYDOWN:
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

bool registerMarginControl()
{
    WNDCLASS description{.lpfnWndProc = MARGINCONTROLPROC,
                         .cbWndExtra = 16,
                         .hInstance = thisModule(),
                         .hIcon = {},
                         .lpszClassName = kMarginControlClass};
    // Registration fails if the class already exists; that is accepted only when the existing
    // class uses this same window procedure.
    return RegisterClass(&description) || (GetClassInfo(thisModule(), kMarginControlClass, &description) &&
                                           description.lpfnWndProc == MARGINCONTROLPROC);
}

} // namespace qv::scanners

using namespace qv::scanners;

LRESULT MARGINCONTROLPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::guarded(LRESULT{0}, [&]() -> LRESULT {
        // The state is made before the lookup, so WM_CREATE already finds it; messages that come
        // earlier go to the default procedure.
        if (message == WM_CREATE)
            create(window);
        Control* control = controlOf(window);
        if (!control)
            return DefWindowProc(window, message, wParam, lParam);
        const LRESULT result = handle(window, *control, message, wParam, lParam);
        // Freed only after `handle` has returned, which works on a reference to the state.
        if (message == WM_DESTROY)
            destroy(window);
        return result;
    });
}
