/*
 * Hands each task its messages and lets others run while it has none. `fetch` tries the sources in
 * a fixed order: sent messages, posted ones, the quit request, input, painting and finally timers.
 * `PeekMessage`, `GetMessage` and the loops at the end all draw on it, and `waitForMore` takes
 * over when there is nothing. Posted messages, timers and the exit code belong to a task's queue,
 * so posting to a window writes to the queue of the task that owns it.
 */
#include "platform/kernel/clock.h"
#include "platform/user/internal/exposure.h"
#include "platform/user/internal/queues.h"

using namespace qv;
using namespace qv::user;

namespace {

MSG makeMessage(HWND window, uint16_t message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    // Time and position are those of this call: for a posted message the moment of posting, for a
    // timer or paint message that of fetching.
    return {window, message, wParam, lParam, static_cast<uint32_t>(milliseconds()), pointerPosition()};
}

std::vector<Timer>& timersOf(HWND window)
{
    return queueOf(taskOf(window)).timers;
}

Timer* findTimer(HWND window, uint16_t id)
{
    std::vector<Timer>& timers = timersOf(window);
    const auto found = std::ranges::find_if(
        timers, [&](const Timer& timer) { return timer.window == window && timer.id == id; });
    // Points into the task's vector, so it must not be kept across a change to that task's timers.
    return found == timers.end() ? nullptr : &*found;
}

/// That of every task, since any of them may be waited for.
std::optional<uint32_t> timeUntilTimer()
{
    std::optional<uint32_t> least;
    for (const auto& [task, queue] : queues()) {
        for (const Timer& timer : queue.timers) {
            // An overdue timer counts as 0: due at 1000, it has 100 left at 900 and 0 at 1200.
            const auto left = static_cast<uint32_t>(timer.due - std::min(timer.due, milliseconds()));
            least = std::min(left, least.value_or(left));
        }
    }
    return least;
}

std::optional<MSG> fetchTimer(const Selection& selection, bool remove)
{
    Timer* first = nullptr;
    for (Timer& timer : currentQueue().timers) {
        if (selection.takes(timer.window, WM_TIMER) && (!first || timer.due < first->due))
            first = &timer;
    }
    if (!first || first->due > milliseconds())
        return std::nullopt;
    // Counted from now, so missed periods are not made up for. A timer of 100 due at 1000 but
    // fetched at 1350 gives one message and is next due at 1450.
    if (remove)
        first->due = milliseconds() + first->interval;
    return makeMessage(first->window, WM_TIMER, first->id);
}

std::optional<MSG> fetchPosted(const Selection& selection, bool remove)
{
    std::deque<MSG>& posted = currentQueue().posted;
    const auto found = std::ranges::find_if(
        posted, [&](const MSG& each) { return selection.takes(each.hwnd, each.message); });
    if (found == posted.end())
        return std::nullopt;
    const MSG message = *found;
    if (remove)
        posted.erase(found);
    return message;
}

std::optional<MSG> fetchQuit(const Selection& selection, bool remove)
{
    // The request is a value beside the posted messages, which `fetchQueued` tries first, so even
    // those posted after it are handed out before it.
    std::optional<int>& exitCode = currentQueue().exitCode;
    if (!exitCode || !selection.takes({}, WM_QUIT))
        return std::nullopt;
    const int code = *exitCode;
    if (remove)
        exitCode.reset();
    return makeMessage({}, WM_QUIT, static_cast<WPARAM>(code));
}

std::optional<MSG> fetchQueued(const Selection& selection, bool remove, bool withQuit)
{
    applyResize();
    do {
        if (const auto message = fetchPosted(selection, remove))
            return message;
    } while (feedTracker());
    if (const auto message = withQuit ? fetchQuit(selection, remove) : std::nullopt)
        return message;
    if (const auto message = fetchInput(selection, remove))
        return message;
    // Nothing is removed here, whatever `remove` says: the message comes again until the window's
    // update region is emptied.
    if (selection.takes(WM_PAINT)) {
        const HWND root = selection.window ? selection.window : GetDesktopWindow();
        if (const HWND window = nextToPaint(root, GetCurrentTask()))
            return makeMessage(window, WM_PAINT);
    }
    return std::nullopt;
}

/// Sent messages come first. The console is polled only once all is painted, so that it never shows
/// half a picture.
std::optional<MSG> fetch(const Selection& selection, bool remove, bool withQuit = true)
{
    handleIncomingSends();
    std::optional<MSG> message = fetchQueued(selection, remove, withQuit);
    if (!message) {
        pollConsole();
        message = fetchQueued(selection, remove, withQuit);
    }
    if (!message)
        message = fetchTimer(selection, remove);
    // What is left in the queue counts as new again, so that `WaitMessage` returns for it instead
    // of waiting.
    if (message && remove)
        noteQueueChange();
    return message;
}

bool anyQueued()
{
    const Queue& queue = currentQueue();
    return hasInputFor(GetCurrentTask(), {}) || !queue.posted.empty() || queue.exitCode;
}

void post(Queue& queue, const MSG& message)
{
    queue.posted.push_back(message);
    queue.changed = true;
}

} // namespace

namespace qv::user {

// False means that there is nothing to wait for, and callers then give up.
bool waitForMore(const Selection& selection)
{
    // Keeps what this task waits for in its queue for as long as the wait lasts.
    const ScopedValue<std::optional<Selection>> waiting(currentQueue().waitingFor, selection);
    if (runOtherTasks(false))
        return true;
    // Only the first task goes on to wait for the console or for time to pass; the others leave
    // that to it.
    if (GetCurrentTask() != allTasks().front()) {
        waitInFirstTask();
        return true;
    }
    std::optional<uint32_t> timeout = timeUntilTimer();
    // The earlier of timer and caret sets the limit: with 700 until a timer and 500 until the
    // blink, the wait is at most 500.
    if (const std::optional<uint32_t> blink = console() ? blinkCaret() : std::nullopt)
        timeout = std::min(*blink, timeout.value_or(*blink));
    if (console())
        return console()->wait(timeout);
    if (timeout)
        passTime(*timeout);
    return timeout.has_value();
}

void noteQueueChange()
{
    currentQueue().changed = true;
}

void forgetMessagesOf(HWND window)
{
    for (auto& [task, queue] : queues()) {
        std::erase_if(queue.posted, [window](const MSG& message) { return message.hwnd == window; });
        std::erase_if(queue.timers, [window](const Timer& timer) { return timer.window == window; });
    }
}

void resetQueue()
{
    // The null window takes the messages and timers without a window out of every queue. Timers
    // that belong to windows stay.
    forgetMessagesOf({});
    currentQueue().posted.clear();
    currentQueue().exitCode.reset();
}

} // namespace qv::user

bool PostMessage(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
try {
    if (window == HWND_BROADCAST) {
        for (const HWND each : childrenOf(GetDesktopWindow()))
            post(queueOf(taskOf(each)), makeMessage(each, message, wParam, lParam));
        return true;
    }
    if (window && !IsWindow(window))
        return false;
    post(queueOf(taskOf(window)), makeMessage(window, message, wParam, lParam));
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

void PostQuitMessage(int exitCode)
{
    // A second call before the request is fetched replaces the code.
    currentQueue().exitCode = exitCode;
    noteQueueChange();
}

bool PeekMessage(MSG* message, HWND window, uint16_t first, uint16_t last, uint16_t flags)
{
    std::optional<MSG> found = fetch({window, first, last}, flags & PM_REMOVE);
    // A task that finds nothing lets the others run.
    if (!found && runOtherTasks(true))
        found = fetch({window, first, last}, flags & PM_REMOVE);
    if (found)
        *message = *found;
    return found.has_value();
}

bool GetMessage(MSG* message, HWND window, uint16_t first, uint16_t last)
{
    while (!PeekMessage(message, window, first, last, PM_REMOVE)) {
        // With its window gone, or nothing left to wait for, the caller gets WM_QUIT, so that an
        // ordinary message loop ends.
        if ((window && !IsWindow(window)) || !waitForMore({window, first, last})) {
            *message = makeMessage({}, WM_QUIT);
            break;
        }
    }
    return message->message != WM_QUIT;
}

bool WaitMessage()
{
    // A window that waits for its painting counts as a message, since the next look at the queue hands it
    // out: a loop that waits between its looks paints without waiting for its next timer.
    const bool painting = static_cast<bool>(nextToPaint(GetDesktopWindow(), GetCurrentTask()));
    // The mark is cleared by looking at it. Messages that the caller has peeked at and left
    // therefore do not end the next wait, unless something has changed since.
    return (std::exchange(currentQueue().changed, false) && anyQueued()) || painting || waitForMore({});
}

bool TranslateMessage(const MSG* message)
{
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)
        return false;
    const char16_t character = characterOf(message->wParam);
    // The character is posted, so it comes after the messages already waiting in the queue.
    return character && PostMessage(message->hwnd, message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                                    character, message->lParam);
}

LRESULT DispatchMessage(const MSG* message)
{
    // Looked up at dispatch, so the procedure of a timer killed since the fetch is not called.
    const Timer* timer = message->message == WM_TIMER ? findTimer(message->hwnd, message->wParam) : nullptr;
    if (!timer || !timer->procedure)
        return deliver(message->hwnd, message->message, message->wParam, message->lParam, Delivery::Posted);
    timer->procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
}

uint16_t SetTimer(HWND window, uint16_t id, uint32_t interval, TIMERPROC procedure)
try {
    if (window && !IsWindow(window))
        return 0;
    // Without a window, an unknown id is replaced by the lowest free one: with 1 and 2 taken, the
    // new timer gets 3. A known id restarts its timer.
    if (!window && !findTimer({}, id)) {
        for (id = 1; findTimer({}, id);)
            ++id;
    }
    // Leaves no second timer with the same window and id, as `findTimer` returns only the first.
    KillTimer(window, id);
    // An interval of 0 would leave the timer due at every fetch, and a loop that empties the queue
    // would not end.
    interval = std::max(interval, 1U);
    timersOf(window).push_back({window, id, interval, milliseconds() + interval, procedure});
    // 0 means failure, so a window's timer with id 0 reports 1.
    return std::max<uint16_t>(id, 1);
} catch (const std::bad_alloc&) {
    return 0;
}

bool KillTimer(HWND window, uint16_t id)
{
    return std::erase_if(timersOf(window),
                         [&](const Timer& timer) { return timer.window == window && timer.id == id; }) != 0;
}

namespace qv {

bool removePostedMessage(HWND window, const std::function<bool(const MSG&)>& which)
{
    if (!IsWindow(window))
        return false;
    std::deque<MSG>& posted = queueOf(taskOf(window)).posted;
    // `which` must not post or remove messages, since the search holds iterators into the queue.
    const auto found =
        std::ranges::find_if(posted, [&](const MSG& each) { return each.hwnd == window && which(each); });
    if (found == posted.end())
        return false;
    posted.erase(found);
    return true;
}

MessageFilter::MessageFilter(std::function<bool(MSG&)> filter)
    : filter_(std::move(filter)), outer_(std::exchange(currentQueue().newestFilter, this))
{
}

MessageFilter::~MessageFilter()
{
    MessageFilter** link = &currentQueue().newestFilter;
    // Filters need not end in reverse order. With C, B, A from newest to oldest, destroying B
    // links C to A. This must run in the task that created the filter, whose queue holds the
    // chain.
    while (*link && *link != this)
        link = &(*link)->outer_;
    if (*link)
        *link = outer_;
}

bool MessageFilter::consumes(MSG& message)
{
    MessageFilter* newest = currentQueue().newestFilter;
    // Only the newest filter is asked; the outer ones take effect again once it is gone.
    return newest && newest->filter_(message);
}

void processMessage(MSG& message)
{
    // The filter gets the message by reference, so any change it makes carries over into
    // translation and dispatch.
    if (MessageFilter::consumes(message))
        return;
    TranslateMessage(&message);
    DispatchMessage(&message);
}

/// Also what the other tasks have to do meanwhile.
void processWaitingMessages()
{
    do {
        // A quit request is left in place for an outer loop to find. Running other tasks may bring
        // new messages, hence the loop around this one.
        while (std::optional<MSG> message = fetch({}, true, false))
            processMessage(*message);
    } while (runBusyTasks());
}

bool runMessageLoop(const std::function<bool()>& done)
{
    // `done` is asked again when no message was found, because fetching can itself run handlers
    // that finish the job. A quit request ends the loop with false, but only after the messages
    // ahead of it, and stays in the queue.
    while (!done()) {
        if (std::optional<MSG> message = fetch({}, true, false))
            processMessage(*message);
        else if (!done() &&
                 (currentQueue().exitCode || (!hasInputFor(GetCurrentTask(), {}) && !waitForMore({}))))
            return false;
    }
    return true;
}

} // namespace qv
