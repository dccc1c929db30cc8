// What extensions ask of the host, seen from the host's side.
#pragma once

#include "platform/user/window.h"

#include <functional>

namespace qv::test {

/// Shows a test each service that the host's main window is asked for, before the host serves it, for as long
/// as the watch lives. One watch at a time; a restart makes a new main window, which needs a new watch.
class ServiceWatch {
public:
    /// The `HostService` and its value or record.
    using Seen = std::function<void(WPARAM service, LPARAM argument)>;

    ServiceWatch(HWND frame, Seen seen);
    ~ServiceWatch();
    ServiceWatch(const ServiceWatch&) = delete;
    ServiceWatch& operator=(const ServiceWatch&) = delete;

private:
    static LRESULT note(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

    static inline ServiceWatch* current = nullptr;
    HWND frame_;
    Seen seen_;
    WNDPROC previous_{};
};

} // namespace qv::test
