/*
 * Brings a sent message to its window's procedure. deliver calls the procedure directly if the
 * window belongs to the running task; otherwise sendAcross puts the send in the receiver's queue
 * and lets other tasks run until it is done. The receiver answers through handleIncomingSends,
 * which calls deliver in its own task. The queue's `delivery` records how the running procedure
 * was reached.
 */
#include "platform/user/internal/exposure.h"
#include "platform/user/internal/queues.h"

using namespace qv;
using namespace qv::user;

namespace {

void answer(IncomingSend& send)
{
    // The window may have gone while the send was queued.
    send.result = IsWindow(send.window)
                      ? deliver(send.window, send.message, send.wParam, send.lParam, Delivery::SentAcross)
                      : 0;
}

} // namespace

namespace qv::user {

LRESULT deliver(HWND handle, uint16_t message, WPARAM wParam, LPARAM lParam, Delivery how)
try {
    // Holds the record while the procedure runs, which may destroy the window.
    const auto window = shareWindow(handle);
    if (!window)
        return 0;
    // Once a window's task has ended, its procedure runs in the caller's task.
    if (window->task != GetCurrentTask() && IsTask(window->task))
        return sendAcross(window->task, handle, message, wParam, lParam);
    // A procedure that a nested send enters sees that send, and this delivery again once it returns.
    const ScopedValue<Delivery> delivery(currentQueue().delivery, how);
    return message == WM_PAINT ? deliverPaint(*window, wParam, lParam)
                               : window->procedure(handle, message, wParam, lParam);
} catch (const std::bad_alloc&) {
    return message == WM_CREATE ? -1 : 0;
}

void handleIncomingSends()
{
    std::deque<IncomingSend*>& incoming = currentQueue().incoming;
    while (!incoming.empty()) {
        IncomingSend& send = *incoming.front();
        // Removed before it is answered, since the procedure may come back here and would answer
        // it twice.
        incoming.pop_front();
        answer(send);
        // Set before the sender runs. From then on `send` may be gone, as it lives on the sender's
        // stack.
        send.done = true;
        // The sender goes on at once, as if its own procedure had answered.
        runOtherTasks(true, send.sender);
    }
}

LRESULT sendAcross(HTASK receiver, HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // The receiver's queue holds only a pointer to this local, so it must be out of that queue
    // before the function returns.
    IncomingSend send{window, message, wParam, lParam, GetCurrentTask()};
    Queue& own = currentQueue();
    queueOf(receiver).incoming.push_back(&send);
    const ScopedValue<const IncomingSend*> awaiting(own.awaited, &send);
    while (!send.done) {
        // Two tasks that send to each other would otherwise wait forever.
        handleIncomingSends();
        if (send.done || runOtherTasks(false, receiver))
            continue;
        if (!waitForMore({}))
            break;
    }
    // Nothing more can happen, or the receiver has ended meanwhile.
    std::erase(queueOf(receiver).incoming, &send);
    return send.result;
}

} // namespace qv::user

LRESULT SendMessage(HWND handle, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (handle == HWND_BROADCAST) {
        for (const HWND each : childrenOf(GetDesktopWindow()))
            SendMessage(each, message, wParam, lParam);
        return 0;
    }
    return deliver(handle, message, wParam, lParam, Delivery::Sent);
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // Stays in the running task and leaves `delivery` as it was.
    return procedure && IsWindow(window) ? procedure(window, message, wParam, lParam) : 0;
}

bool InSendMessage()
{
    return currentQueue().delivery == Delivery::SentAcross;
}

bool qv::inPostedMessage()
{
    return currentQueue().delivery == Delivery::Posted;
}
