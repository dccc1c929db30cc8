/*
 * Keeps which window is active, which has the focus and which captures the mouse, and tells
 * windows when activation or focus changes. All three are handles rather than pointers, because a
 * window can go at any time. activate moves the activation and then the focus, while SetFocus
 * first activates the top-level window if need be. Messages sent on the way may re-enter these
 * functions, so the new state is stored before sending and checked again afterwards.
 */
#include "platform/user/internal/events.h"

using namespace qv;
using namespace qv::user;

namespace {

HWND active;
HWND focus;
HWND capture;

bool canBeActive(const Window* window)
{
    // The root of the window tree has no parent and so cannot become active.
    return window && window->parent && !window->dying && !window->has(WS_CHILD) &&
           !(window->exStyle & WS_EX_NOACTIVATE);
}

bool isUsable(const Window* window)
{
    return canBeActive(window) && window->has(WS_VISIBLE) && !window->has(WS_DISABLED);
}

HWND successorOf(const Window& window)
{
    if (isUsable(findWindow(window.owner)))
        return window.owner;
    const std::vector<Window*>& others = desktop().children;
    // Desktop children run from front to back, so this finds the frontmost usable window. The
    // leaving window must by now be hidden, disabled or dying, or it could be found itself.
    const auto found = std::ranges::find_if(others, isUsable);
    return found == others.end() ? HWND{} : (*found)->handle;
}

/// When the activation moves to a window of another task, the top-level windows of both are told.
void tellTasks(HWND previous, HWND next)
{
    const HTASK losing = GetWindowTask(previous);
    const HTASK gaining = GetWindowTask(next);
    if (losing == gaining)
        return;
    // By index and without allocating, since a window may go meanwhile and this runs as windows go.
    for (size_t index = 0; index < desktop().children.size(); ++index) {
        const Window& window = *desktop().children[index];
        const HTASK task = window.task;
        // Windows without a task are skipped, or they would match when one side has none.
        if (task && (task == losing || task == gaining))
            SendMessage(window.handle, WM_ACTIVATEAPP, task == gaining,
                        MAKELONG(task == gaining ? losing.value : gaining.value, 0));
    }
}

void tellActivation(HWND handle, uint16_t state, HWND other)
{
    if (Window* window = findWindow(handle)) {
        window->looksActive = state != WA_INACTIVE;
        window->frameInvalid = true;
        SendMessage(handle, WM_ACTIVATE, state, MAKELONG(other.value, window->has(WS_MINIMIZE)));
    }
}

/// A control's border shows whether it has the focus.
void tellFocus(HWND handle, uint16_t message, HWND other)
{
    if (Window* window = findWindow(handle)) {
        window->frameInvalid |= window->has(WS_CHILD | WS_BORDER);
        SendMessage(handle, message, other.value);
    }
}

void moveFocus(HWND target)
{
    if (target == focus)
        return;
    const HWND previous = std::exchange(focus, target);
    tellFocus(previous, WM_KILLFOCUS, target);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere; then the target must not be
    // told that it has it.
    if (focus == target)
        tellFocus(target, WM_SETFOCUS, previous);
}

void takeMouseFrom(HWND window)
{
    if (const Tracker* tracker = currentTracker(); tracker && isWithin(window, tracker->window()))
        endTracking();
    if (isWithin(window, capture)) {
        // Sent while the capture still stands, so that the window can end its own drag before it
        // loses the mouse.
        SendMessage(capture, WM_CANCELMODE);
        ReleaseCapture();
        ClipCursor(nullptr);
    }
}

} // namespace

namespace qv::user {

void activate(HWND handle, uint16_t how)
{
    Window* window = findWindow(handle);
    // An empty handle is let through and leaves no window active.
    if (handle && !canBeActive(window))
        return;
    // Comes before the test for the active window, which may lie behind others and is raised too.
    if (window)
        raise(*window);
    if (handle == active)
        return;

    const HWND previous = std::exchange(active, handle);
    endTracking();
    tellTasks(previous, handle);
    tellActivation(previous, WA_INACTIVE, handle);
    if (active == handle)
        tellActivation(handle, how, previous);
    // The default WM_ACTIVATE handling may have set the focus already; this covers a window whose
    // procedure did not.
    if (active == handle && !isWithin(handle, focus)) {
        // Looked up again, as the messages above may have destroyed it.
        window = findWindow(handle);
        moveFocus(window ? focusTarget(*window) : HWND{});
    }
}

void withdraw(const Window& window)
{
    takeMouseFrom(window.handle);
    if (window.isDocument)
        withdrawDocument(window);
    // Activation goes first, since it can take the focus to the successor. A focus still inside
    // then goes to the parent, or nowhere for a top-level window.
    if (active == window.handle)
        activate(successorOf(window));
    if (isWithin(window.handle, focus))
        moveFocus(window.has(WS_CHILD) ? GetParent(window.handle) : HWND{});
}

HWND focusTarget(const Window& window)
{
    const Window* last = findWindow(window.lastFocus);
    const bool usable = last && !last->dying && last->has(WS_VISIBLE) && takesInput(*last) &&
                        isWithin(window.handle, last->handle) && !window.has(WS_MINIMIZE);
    return usable ? last->handle : window.handle;
}

} // namespace qv::user

HWND GetActiveWindow()
{
    return IsWindow(active) ? active : HWND{};
}

HWND SetActiveWindow(HWND window)
{
    const HWND previous = GetActiveWindow();
    activate(window);
    return previous;
}

HWND GetFocus()
{
    return IsWindow(focus) ? focus : HWND{};
}

HWND SetFocus(HWND handle)
{
    const HWND previous = GetFocus();
    const auto window = shareWindow(handle);
    if (handle && (!window || window->dying || !takesInput(*window)))
        return {};

    // Recorded before activating, because the default WM_ACTIVATE handling asks focusTarget, which
    // reads lastFocus.
    for (Window* level = window.get(); level; level = level->parent)
        level->lastFocus = handle;
    if (window && topLevelOf(handle) != active)
        activate(topLevelOf(handle));
    if (!window || !window->dying)
        moveFocus(handle);
    return previous;
}

HWND GetCapture()
{
    return IsWindow(capture) ? capture : HWND{};
}

HWND SetCapture(HWND window)
{
    const HWND previous = GetCapture();
    if (IsWindow(window))
        capture = window;
    return previous;
}

void ReleaseCapture()
{
    capture = {};
}

bool EnableWindow(HWND handle, bool enable)
{
    const auto window = shareWindow(handle);
    if (!window)
        return false;
    const bool wasDisabled = window->has(WS_DISABLED);
    // A difference means that the state is already the one asked for: enabling an enabled window
    // compares false with true.
    if (wasDisabled != enable)
        return wasDisabled;

    window->setStyle(WS_DISABLED, !enable);
    window->frameInvalid = true;
    if (!enable) {
        takeMouseFrom(handle);
        if (window->has(WS_CHILD) && isWithin(handle, focus))
            moveFocus({});
    }
    SendMessage(handle, WM_ENABLE, enable);
    if (!GetActiveWindow() && isUsable(window.get()))
        activate(handle);
    return wasDisabled;
}

bool IsWindowEnabled(HWND handle)
{
    const Window* window = findWindow(handle);
    return window && !window->has(WS_DISABLED);
}
