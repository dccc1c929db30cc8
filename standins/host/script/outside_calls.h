#pragma once

#include "common/host.h"

#include <vector>

namespace qv::host {

/// The calls that outside programs post from other tasks, each answered when its message has been handled.
class OutsideCalls {
public:
    void begin(const HostCallExchange& call) { waiting_.push_back(call); }
    /// After the main window has handled a message: answers the earliest call that waits for it.
    void handled(uint16_t message, WPARAM wParam, LRESULT result);
    /// Once the registration is withdrawn the callers no longer wait, and their arguments are gone with
    /// their frames: the messages that they posted are taken from the queue unhandled, and none is answered.
    void drop(HWND frame);

private:
    std::vector<HostCallExchange> waiting_;
};

} // namespace qv::host
