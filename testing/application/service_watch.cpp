/*
 * Hooks the main window's procedure to show a test each service request, then passes every message
 * on to the procedure it replaced.
 */
#include "testing/application/service_watch.h"

#include "common/host.h"

namespace qv::test {

ServiceWatch::ServiceWatch(HWND frame, Seen seen) : frame_(frame), seen_(std::move(seen))
{
    // Set before the hook, since note() relies on it.
    current = this;
    previous_ = subclassWindow(frame, note);
}

ServiceWatch::~ServiceWatch()
{
    subclassWindow(frame_, previous_);
    current = nullptr;
}

LRESULT ServiceWatch::note(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HOSTSERVICE)
        current->seen_(wParam, lParam);
    return CallWindowProc(current->previous_, window, message, wParam, lParam);
}

} // namespace qv::test
