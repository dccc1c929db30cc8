// A custom control as an object behind its window.
#pragma once

#include "platform/user/user.h"

namespace qv {

/// The body of a window procedure. It makes a `Control(window)` with the first message and passes every
/// message to its `handle(message, wParam, lParam)`. The object outlives its window until the messages
/// that are running have returned, so a parent may destroy the control in a notification.
template <class Control>
LRESULT dispatchToControl(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const auto control =
        message == WM_NCCREATE ? attachState<Control>(window, window) : stateOf<Control>(window);
    return control ? control->handle(message, wParam, lParam)
                   : DefWindowProc(window, message, wParam, lParam);
}

} // namespace qv
