#include "automation/telvane/host_call.h"

#include "automation/telvane/registration.h"
#include "common/host.h"
#include "platform/kernel/scope.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

#include <algorithm>

namespace qv::telvane {
namespace {

bool isCompletion(const MSG& message, HWND caller)
{
    return message.message == WM_COMMAND && message.wParam == ID_HOSTCALLDONE &&
           LOWORD(message.lParam) == caller.value;
}

/// The host completes the calls of one window in the order they were posted, so a completion belongs to
/// the oldest call of that window that still waits, which may be an outer call of a nested one.
void complete(HWND caller, uint16_t result)
{
    auto& pending = registration().pending;
    const auto call = std::ranges::find_if(
        pending, [caller](const PendingCall* each) { return each->caller == caller && !each->complete; });
    if (call == pending.end())
        return;
    (*call)->complete = true;
    (*call)->result = result;
}

/// Processes the caller window's messages until the call is complete or the host closes its registration.
void awaitCompletion(PendingCall& call)
{
    Registration& shared = registration();
    const uint32_t closings = shared.closings;
    shared.pending.push_back(&call);
    const AtScopeEnd unlisted([&] { std::erase(shared.pending, &call); });
    MSG message{};
    while (!call.complete && shared.closings == closings) {
        if (!PeekMessage(&message, call.caller, 0, 0, PM_REMOVE)) {
            if (!WaitMessage())
                return; // nothing can arrive any more
            continue;
        }
        if (isCompletion(message, call.caller)) {
            complete(call.caller, HIWORD(message.lParam));
            continue;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

int32_t callAcross(HWND host, HWND caller, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const bool wasEnabled = IsWindowEnabled(caller);
    EnableWindow(caller, false);
    const AtScopeEnd restore([&] {
        if (wasEnabled)
            EnableWindow(caller, true);
        SetActiveWindow(caller);
    });

    HostCallExchange exchange{caller, message, static_cast<uint16_t>(wParam)};
    if (SendMessage(host, WM_COMMAND, ID_HOSTCALLBEGIN, toParam(&exchange)) != kHostCallNoted ||
        !PostMessage(host, message, wParam, lParam))
        return kCallDropped;
    PendingCall call{caller};
    awaitCompletion(call);
    return call.complete ? call.result : kCallDropped;
}

} // namespace

int32_t hostCall(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const Registration& shared = registration();
    const HWND caller = GetActiveWindow();
    // A completion can only be awaited by a window of the caller's own: without one, the call is sent.
    const bool canWait = caller && GetWindowTask(caller) == GetCurrentTask();
    if (GetCurrentTask() == shared.task || window != shared.host || !canWait)
        return static_cast<int32_t>(SendMessage(window, message, wParam, lParam));
    return callAcross(window, caller, message, wParam, lParam);
}

} // namespace qv::telvane
