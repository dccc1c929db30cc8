#include "platform/kernel/clock.h"
#include "platform/user/internal/events.h"
#include "platform/user/internal/exposure.h"

#include <deque>

using namespace qv;
using namespace qv::user;

namespace {

struct Timer {
    HWND window;
    uint16_t id;
    uint32_t interval;
    uint64_t due;
    TIMERPROC procedure;
};

struct Queue {
    std::deque<MSG> posted;
    std::optional<int> exitCode;
    std::vector<Timer> timers;
    bool changed = false;
};

/// Never destroyed: windows are destroyed from static destructors, in no order that we choose.
Queue& queue()
{
    static Queue& instance = *new Queue;
    return instance;
}

MessageFilter* newestFilter = nullptr;

MSG makeMessage(HWND window, uint16_t message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return {window, message, wParam, lParam, static_cast<uint32_t>(milliseconds()), pointerPosition()};
}

Timer* findTimer(HWND window, uint16_t id)
{
    const auto found = std::ranges::find_if(
        queue().timers, [&](const Timer& timer) { return timer.window == window && timer.id == id; });
    return found == queue().timers.end() ? nullptr : &*found;
}

std::optional<uint32_t> timeUntilTimer(const Selection& selection)
{
    std::optional<uint32_t> least;
    for (const Timer& timer : queue().timers) {
        const auto left = static_cast<uint32_t>(timer.due - std::min(timer.due, milliseconds()));
        if (selection.takes(timer.window, WM_TIMER))
            least = std::min(left, least.value_or(left));
    }
    return least;
}

std::optional<MSG> fetchTimer(const Selection& selection, bool remove)
{
    Timer* first = nullptr;
    for (Timer& timer : queue().timers) {
        if (selection.takes(timer.window, WM_TIMER) && (!first || timer.due < first->due))
            first = &timer;
    }
    if (!first || first->due > milliseconds())
        return std::nullopt;
    if (remove)
        first->due = milliseconds() + first->interval;
    return makeMessage(first->window, WM_TIMER, first->id);
}

std::optional<MSG> fetchPosted(const Selection& selection, bool remove)
{
    std::deque<MSG>& posted = queue().posted;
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
    const std::optional<int> exitCode = queue().exitCode;
    if (!exitCode || !selection.takes({}, WM_QUIT))
        return std::nullopt;
    if (remove)
        queue().exitCode.reset();
    return makeMessage({}, WM_QUIT, static_cast<WPARAM>(*exitCode));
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
    if (selection.takes(WM_PAINT)) {
        if (const HWND window = nextToPaint(selection.window ? selection.window : GetDesktopWindow()))
            return makeMessage(window, WM_PAINT);
    }
    return std::nullopt;
}

/// The console is polled only once all is painted, so that it never shows half a picture.
std::optional<MSG> fetch(const Selection& selection, bool remove, bool withQuit = true)
{
    std::optional<MSG> message = fetchQueued(selection, remove, withQuit);
    if (!message) {
        pollConsole();
        message = fetchQueued(selection, remove, withQuit);
    }
    if (!message)
        message = fetchTimer(selection, remove);
    if (message && remove)
        noteQueueChange();
    return message;
}

bool waitForMore(const Selection& selection)
{
    std::optional<uint32_t> timeout = timeUntilTimer(selection);
    if (const std::optional<uint32_t> blink = console() ? blinkCaret() : std::nullopt)
        timeout = std::min(*blink, timeout.value_or(*blink));
    if (console())
        return console()->wait(timeout);
    if (timeout)
        passTime(*timeout);
    return timeout.has_value();
}

} // namespace

namespace qv::user {

void noteQueueChange()
{
    queue().changed = true;
}

void forgetMessagesOf(HWND window)
{
    std::erase_if(queue().posted, [window](const MSG& message) { return message.hwnd == window; });
    std::erase_if(queue().timers, [window](const Timer& timer) { return timer.window == window; });
}

void resetQueue()
{
    forgetMessagesOf({});
    queue().posted.clear();
    queue().exitCode.reset();
}

} // namespace qv::user

LRESULT SendMessage(HWND handle, uint16_t message, WPARAM wParam, LPARAM lParam)
try {
    if (handle == HWND_BROADCAST) {
        for (const HWND each : childrenOf(GetDesktopWindow()))
            SendMessage(each, message, wParam, lParam);
        return 0;
    }
    const auto window = shareWindow(handle);
    if (!window)
        return 0;
    return message == WM_PAINT ? deliverPaint(*window, wParam, lParam)
                               : window->procedure(handle, message, wParam, lParam);
} catch (const std::bad_alloc&) {
    return message == WM_CREATE ? -1 : 0;
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return procedure && IsWindow(window) ? procedure(window, message, wParam, lParam) : 0;
}

bool PostMessage(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
try {
    if (window && window != HWND_BROADCAST && !IsWindow(window))
        return false;
    queue().posted.push_back(makeMessage(window, message, wParam, lParam));
    noteQueueChange();
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

void PostQuitMessage(int exitCode)
{
    queue().exitCode = exitCode;
    noteQueueChange();
}

bool PeekMessage(MSG* message, HWND window, uint16_t first, uint16_t last, uint16_t flags)
{
    const std::optional<MSG> found = fetch({window, first, last}, flags & PM_REMOVE);
    if (found)
        *message = *found;
    return found.has_value();
}

bool GetMessage(MSG* message, HWND window, uint16_t first, uint16_t last)
{
    while (!PeekMessage(message, window, first, last, PM_REMOVE)) {
        if ((window && !IsWindow(window)) || !waitForMore({window, first, last})) {
            *message = makeMessage({}, WM_QUIT);
            break;
        }
    }
    return message->message != WM_QUIT;
}

bool WaitMessage()
{
    const bool anyQueued = hasInput() || !queue().posted.empty() || queue().exitCode;
    return (std::exchange(queue().changed, false) && anyQueued) || waitForMore({});
}

bool TranslateMessage(const MSG* message)
{
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)
        return false;
    const char16_t character = characterOf(message->wParam);
    return character && PostMessage(message->hwnd, message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                                    character, message->lParam);
}

LRESULT DispatchMessage(const MSG* message)
{
    const Timer* timer = message->message == WM_TIMER ? findTimer(message->hwnd, message->wParam) : nullptr;
    if (!timer || !timer->procedure)
        return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
    timer->procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
}

uint16_t SetTimer(HWND window, uint16_t id, uint32_t interval, TIMERPROC procedure)
try {
    if (window && !IsWindow(window))
        return 0;
    if (!window && !findTimer({}, id)) {
        for (id = 1; findTimer({}, id);)
            ++id;
    }
    KillTimer(window, id);
    interval = std::max(interval, 1U);
    queue().timers.push_back({window, id, interval, milliseconds() + interval, procedure});
    return std::max<uint16_t>(id, 1);
} catch (const std::bad_alloc&) {
    return 0;
}

bool KillTimer(HWND window, uint16_t id)
{
    return std::erase_if(queue().timers,
                         [&](const Timer& timer) { return timer.window == window && timer.id == id; }) != 0;
}

namespace qv {

MessageFilter::MessageFilter(std::function<bool(MSG&)> filter)
    : filter_(std::move(filter)), outer_(std::exchange(newestFilter, this))
{
}

MessageFilter::~MessageFilter()
{
    MessageFilter** link = &newestFilter;
    while (*link != this)
        link = &(*link)->outer_;
    *link = outer_;
}

bool MessageFilter::consumes(MSG& message)
{
    return newestFilter && newestFilter->filter_(message);
}

void processMessage(MSG& message)
{
    if (MessageFilter::consumes(message))
        return;
    TranslateMessage(&message);
    DispatchMessage(&message);
}

void processWaitingMessages()
{
    while (std::optional<MSG> message = fetch({}, true, false))
        processMessage(*message);
}

bool runMessageLoop(const std::function<bool()>& done)
{
    while (!done()) {
        if (std::optional<MSG> message = fetch({}, true, false))
            processMessage(*message);
        else if (!done() && (queue().exitCode || (!hasInput() && !waitForMore({}))))
            return false;
    }
    return true;
}

} // namespace qv
