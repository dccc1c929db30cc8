// The message queue of each task, and sends between tasks.
#pragma once

#include "platform/user/internal/events.h"
#include "platform/user/queue.h"

#include <deque>
#include <map>

namespace qv::user {

struct Timer {
    HWND window;
    uint16_t id;
    uint32_t interval;
    uint64_t due;
    TIMERPROC procedure;
};

/// How the procedure that runs was called.
enum class Delivery { None, Sent, Posted, SentAcross };

/// A message that another task sends to one of this task's windows. The sender waits until it is `done`.
struct IncomingSend {
    HWND window;
    uint16_t message;
    WPARAM wParam;
    LPARAM lParam;
    HTASK sender;
    LRESULT result = 0;
    bool done = false;
};

struct Queue {
    std::deque<MSG> posted;
    std::optional<int> exitCode;
    std::vector<Timer> timers; ///< of its windows, and those without a window that it set
    bool changed = false;
    std::deque<IncomingSend*> incoming;
    const IncomingSend* awaited = nullptr; ///< the answer that it waits for
    std::optional<Selection> waitingFor;   ///< while it waits for a message
    Delivery delivery = Delivery::None;    ///< of the message that its procedures handle now
    MessageFilter* newestFilter = nullptr;
};

/// By the value of the task handle; each is made when it is first asked for.
std::map<uint16_t, Queue>& queues();
Queue& queueOf(HTASK task);
Queue& currentQueue();
/// The task that owns the window; the running one for none.
HTASK taskOf(HWND window);

/// Calls the procedure of a window of the running task, or sends to that of another task.
LRESULT deliver(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam, Delivery how);
/// Runs what other tasks have sent to this one, oldest first.
void handleIncomingSends();
/// Sends from the running task to a window of another one, which runs its procedure meanwhile.
LRESULT sendAcross(HTASK receiver, HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
/// Lets the other tasks run, or else waits for the console or the next timer. False when nothing can arrive
/// any more.
bool waitForMore(const Selection& selection);

/// Ends what the task has left: its windows, timers and queue.
void endTaskQueue(HTASK task);

bool hasInputFor(HTASK task, const Selection& selection);
bool needsPainting(HTASK task);
/// The first window of the task in or below `root` that needs WM_PAINT. Frames on the way are painted.
HWND nextToPaint(HWND root, HTASK task);

} // namespace qv::user
