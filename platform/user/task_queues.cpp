/*
 * Keeps one message queue for each task and tells the kernel when a task has something to do. A
 * static Registration hands over three callbacks: hasWork decides whether a waiting task can go
 * on, handleIncomingSends runs when a task resumes, and taskEnded clears up after it.
 */
#include "platform/kernel/clock.h"
#include "platform/user/internal/queues.h"

#include <map>

using namespace qv;
using namespace qv::user;

namespace {

bool hasTimerDue(const Queue& queue, const Selection& selection)
{
    return std::ranges::any_of(queue.timers, [&](const Timer& timer) {
        return timer.due <= milliseconds() && selection.takes(timer.window, WM_TIMER);
    });
}

bool hasWork(HTASK task)
{
    const Queue& queue = queueOf(task);
    if (!queue.incoming.empty())
        return true;
    // A task that waits for an answer wakes for that answer or an incoming send, not for posted
    // messages or input.
    if (queue.awaited)
        return queue.awaited->done;
    const Selection selection = queue.waitingFor.value_or(Selection{});
    return std::ranges::any_of(
               queue.posted,
               [&](const MSG& message) { return selection.takes(message.hwnd, message.message); }) ||
           (queue.exitCode && selection.takes({}, WM_QUIT)) || hasInputFor(task, selection) ||
           (selection.takes(WM_PAINT) && needsPainting(task)) || hasTimerDue(queue, selection);
}

void taskEnded(HTASK task)
{
    forgetHooksOfTask(task);
    endTaskQueue(task);
}

/// For as long as this library is loaded.
struct Registration {
    Registration()
    {
        setTaskEvents({.hasWork = hasWork, .resumed = handleIncomingSends, .ended = taskEnded});
    }
    // Takes the callbacks back before their code is unloaded.
    ~Registration() { setTaskEvents({}); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
};

const Registration registration;

} // namespace

namespace qv::user {

std::map<uint16_t, Queue>& queues()
{
    // Never destroyed: windows are destroyed from static destructors, in no order that we choose.
    static auto& all = *new std::map<uint16_t, Queue>;
    return all;
}

Queue& queueOf(HTASK task)
{
    // Creates the queue on first use. References stay valid as other queues come and go, since a
    // map does not move its elements.
    return queues()[task.value];
}

Queue& currentQueue()
{
    return queueOf(GetCurrentTask());
}

HTASK taskOf(HWND handle)
{
    const Window* window = findWindow(handle);
    return window && handle != GetDesktopWindow() ? window->task : GetCurrentTask();
}

void endTaskQueue(HTASK task)
{
    // A window already being destroyed is passed over, or the loop could find it again and again.
    const auto isOwn = [task](const Window& window) { return window.task == task && !window.dying; };
    while (const HWND window = findWindowIf(isOwn))
        DestroyWindow(window);
    Queue& queue = queueOf(task);
    // Releases the senders still waiting here. It comes after the windows are destroyed, as their
    // procedures still use the queue.
    for (IncomingSend* send : queue.incoming)
        send->done = true;
    queues().erase(task.value);
}

} // namespace qv::user
