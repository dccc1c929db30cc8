// What every task that loads the library shares: the host that registered, and the calls that wait for it.
#pragma once

#include "platform/kernel/task.h"
#include "platform/user/window.h"

#include <cstdint>
#include <vector>

namespace qv::telvane {

/// A call that another task has posted to the host and whose completion it awaits.
struct PendingCall {
    HWND caller;
    bool complete = false;
    uint16_t result = 0;
};

struct Registration {
    HWND host;
    HTASK task;
    uint32_t value = 0;
    /// Counts the closings, so that a wait ends on the first one after it began.
    uint32_t closings = 0;
    /// The waiting calls, oldest first; each lives in its caller's frame.
    std::vector<PendingCall*> pending;
    /// The windows of programs started with tracking, newest first.
    struct TrackedWindow* tracked = nullptr;
};

Registration& registration();

/// Whether a host window is registered.
inline bool isRegistered()
{
    return registration().host.value != 0;
}

} // namespace qv::telvane
