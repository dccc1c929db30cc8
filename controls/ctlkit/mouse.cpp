/*
 * Holds the mouse for a window during a drag, moves the pointer, and repeats an action while the
 * button is down.
 */
#include "controls/ctlkit/mouse.h"

#include "platform/kernel/clock.h"
#include "platform/user/user.h"

namespace qv {

PointerGrab::PointerGrab(HWND window, const RECT& limits) : window_(window)
{
    SetCapture(window);
    POINT origin;
    ClientToScreen(window, &origin);
    const RECT onScreen = translated(limits, origin.x, origin.y);
    ClipCursor(&onScreen);
}

PointerGrab::~PointerGrab()
{
    // Another window may have taken the capture meanwhile, and it must keep it.
    if (GetCapture() == window_)
        ReleaseCapture();
    ClipCursor(nullptr);
}

void placePointer(HWND window, POINT pixel)
{
    ClientToScreen(window, &pixel);
    SetCursorPos(pixel.x, pixel.y);
}

void repeatWhileHeld(HWND window, int delay, int (*interval)(int64_t held), const std::function<void()>& step)
{
    const uint64_t start = milliseconds();
    // Counting from the end of the delay keeps the difference negative until then: with a delay of
    // 500 and an interval of 100, the first step comes after 600 ms.
    for (int64_t last = delay; GetCapture() == window && GetAsyncKeyState(VK_LBUTTON) < 0; passTime(1)) {
        const auto held = static_cast<int64_t>(milliseconds() - start);
        if (held - last > interval(held)) {
            last = held;
            step();
        }
    }
}

} // namespace qv
