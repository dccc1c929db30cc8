/*
 * Follows each posted call from `begin`, which notes it, through `take`, which marks it as
 * running, to `finish`, which stores its result and posts whatever answers are now due.
 */
#include "standins/host/script/outside_calls.h"

#include "platform/user/queue.h"
#include "platform/user/window.h"

#include <algorithm>
#include <new>

namespace qv::host {

bool OutsideCalls::begin(const HostCallExchange& call)
{
    if (!IsWindow(call.caller))
        return false;
    try {
        calls_.push_back({call, nextTicket_++});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::optional<OutsideCalls::Ticket> OutsideCalls::take(uint16_t message, WPARAM wParam, bool posted)
{
    if (!posted)
        return std::nullopt;
    // The list is in posting order, so the first match is the oldest. Skipping calls already
    // running lets two equal messages match two calls in turn.
    const auto call = std::ranges::find_if(calls_, [&](const Call& each) {
        return each.state == State::Posted && each.exchange.message == message &&
               each.exchange.wParam == wParam;
    });
    if (call == calls_.end())
        return std::nullopt;
    call->state = State::Running;
    return call->ticket;
}

void OutsideCalls::finish(Ticket ticket, LRESULT result)
{
    const auto call = std::ranges::find(calls_, ticket, &Call::ticket);
    if (call == calls_.end())
        return; // dropped meanwhile
    call->state = State::Handled;
    call->result = LOWORD(result);
    answerInOrder();
}

void OutsideCalls::answerInOrder()
{
    std::vector<HWND> waiting;
    // Goes from oldest to newest. An unfinished call puts its caller in `waiting`, which holds
    // back that caller's later calls: if the second is handled first, both answers go out when the
    // first finishes.
    std::erase_if(calls_, [&](const Call& call) {
        const HWND caller = call.exchange.caller;
        if (call.state != State::Handled || std::ranges::count(waiting, caller) != 0) {
            waiting.push_back(caller);
            return false;
        }
        PostMessage(caller, WM_COMMAND, ID_HOSTCALLDONE, MAKELONG(caller.value, call.result));
        return true;
    });
}

void OutsideCalls::drop(HWND frame)
{
    for (const Call& call : calls_) {
        // Only these still have a message in the queue.
        if (call.state != State::Posted)
            continue;
        removePostedMessage(frame, [&](const MSG& posted) {
            return posted.message == call.exchange.message && posted.wParam == call.exchange.wParam;
        });
    }
    calls_.clear();
}

} // namespace qv::host
