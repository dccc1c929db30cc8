// The windows of programs that `QVAPPRUN` started and keeps track of until the registration ends.
#pragma once

#include "platform/user/window.h"

namespace qv::telvane {

/// The record of one tracked window: its title when it was tracked.
struct TrackedWindow {
    HWND window;
    char title[32];
    TrackedWindow* next;
};

/// Puts the window at the head of the list; without memory it stays untracked.
void trackWindow(HWND window);

/// Sends WM_CLOSE to each tracked window that still exists under its recorded title, and empties the list.
void closeTrackedWindows();

} // namespace qv::telvane
