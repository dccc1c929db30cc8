// Starting a program, and waiting for its window or keeping track of it.
#include "automation/telvane/registration.h"
#include "automation/telvane/telvane.h"
#include "automation/telvane/tracked_windows.h"
#include "platform/kernel/program.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"

namespace qv::telvane {
namespace {

enum RunFlag : uint16_t { kTrack = 1, kWait = 2 };

/// Disables a window for as long as it lives, and enables it again if it was enabled.
class Disabled {
public:
    explicit Disabled(HWND window) : window_(window), wasEnabled_(window && IsWindowEnabled(window))
    {
        if (window_)
            EnableWindow(window_, false);
    }
    ~Disabled()
    {
        if (wasEnabled_)
            EnableWindow(window_, true);
    }
    Disabled(const Disabled&) = delete;
    Disabled& operator=(const Disabled&) = delete;

private:
    HWND window_;
    bool wasEnabled_;
};

/// Handles every message of the task until the window is gone. A WM_QUIT ends the wait and stays queued.
void waitForEnd(HWND window)
{
    MSG message{};
    while (IsWindow(window)) {
        if (!PeekMessage(&message, {}, 0, 0, PM_REMOVE)) {
            if (!WaitMessage())
                return; // nothing can arrive any more
            continue;
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

} // namespace
} // namespace qv::telvane

using namespace qv::telvane;

int32_t QVAPPRUN(const char* commandLine, int16_t show, uint16_t flags)
{
    const HWND before = GetActiveWindow();
    const HINSTANCE instance = commandLine ? WinExec(commandLine, show) : HINSTANCE{};
    const int32_t result = static_cast<int16_t>(instance.value);
    const HWND started = GetActiveWindow();
    if (!instance || !started || started == before)
        return result;
    if (flags & kWait) {
        const Disabled host(isRegistered() ? registration().host : HWND{});
        const Disabled caller(before);
        waitForEnd(started);
        SetActiveWindow(before);
    } else if (flags & kTrack) {
        trackWindow(started);
    }
    return result;
}
