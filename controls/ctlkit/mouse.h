// Following the mouse while its button is down.
#pragma once

#include "platform/user/messages.h"

#include <functional>

namespace qv {

/// Captures the mouse and confines the pointer for as long as it exists. Coordinates are those of the
/// window's client area.
class PointerGrab {
public:
    PointerGrab(HWND window, const RECT& limits);
    ~PointerGrab();
    PointerGrab(const PointerGrab&) = delete;
    PointerGrab& operator=(const PointerGrab&) = delete;

private:
    HWND window_;
};

/// Puts the pointer on a pixel of the window's client area.
void placePointer(HWND window, POINT pixel);

/// Repeats `step` until the left button is released or the window loses the capture, with no messages
/// processed meanwhile. A step is due when more than `interval(time held)` has passed since the last one,
/// or for the first since the end of `delay`. Times are in milliseconds.
void repeatWhileHeld(HWND window, int delay, int (*interval)(int64_t held),
                     const std::function<void()>& step);

} // namespace qv
