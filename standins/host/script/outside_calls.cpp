#include "standins/host/script/outside_calls.h"

#include "platform/user/queue.h"

namespace qv::host {

void OutsideCalls::handled(uint16_t message, WPARAM wParam, LRESULT result)
{
    const auto call = std::ranges::find_if(waiting_, [&](const HostCallExchange& waiting) {
        return waiting.message == message && waiting.wParam == wParam;
    });
    if (call == waiting_.end())
        return;
    const HWND caller = call->caller;
    waiting_.erase(call);
    PostMessage(caller, WM_COMMAND, ID_HOSTCALLDONE, MAKELONG(caller.value, LOWORD(result)));
}

void OutsideCalls::drop(HWND frame)
{
    for (const HostCallExchange& call : waiting_) {
        MSG posted{};
        PeekMessage(&posted, frame, call.message, call.message, PM_REMOVE);
    }
    waiting_.clear();
}

} // namespace qv::host
