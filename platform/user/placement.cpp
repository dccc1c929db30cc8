/*
 * Moves, stacks, resizes, shows and hides windows. `SetWindowPos` and `ShowWindow` combine the
 * smaller steps: `reorder` for the stacking, `place` for the rectangle, `setSizeState` for
 * minimising and maximising, and `showOrHide` for visibility. Siblings are listed from front to
 * back. Changes to the list, the rectangle or the visible style are made while a `Rearrangement`
 * exists. Many steps send messages whose handlers may change the window again, so state is read
 * anew after them.
 */
#include "platform/user/internal/exposure.h"
#include "platform/user/internal/frame.h"

using namespace qv;
using namespace qv::user;

namespace {

// At most one of these is set at a time; neither means the normal state.
constexpr uint32_t kSizeStates = WS_MINIMIZE | WS_MAXIMIZE;
constexpr int kMinimisedWidth = 180;

/// Puts the window before the first sibling, itself apart, for which `comesAfter` holds.
template <class Predicate>
void reorder(Window& window, Predicate comesAfter)
{
    if (!window.parent)
        return;
    const Rearrangement change(window);
    std::vector<Window*>& siblings = window.parent->children;
    // Taken out first, so that the predicate never sees the window itself. The erased element
    // leaves capacity for the insertion, which therefore needs no allocation. When no sibling
    // matches, the window goes to the end, the very back.
    std::erase(siblings, &window);
    siblings.insert(std::ranges::find_if(siblings, comesAfter), &window);
}

void putBehind(Window& window, HWND other)
{
    if (other == HWND_TOP) {
        raise(window);
    } else if (other != window.handle) {
        bool passed = false;
        // `exchange` answers for the sibling before this one, so the match is the first one after
        // `other`. With A, B, C, D, putting D behind A matches at B and gives A, D, B, C. The main
        // window also matches, which keeps the moved window in front of it.
        reorder(window, [&](const Window* sibling) {
            return std::exchange(passed, sibling->handle == other) || sibling->handle == mainWindow();
        });
    }
}

/// A child goes to the first free slot; any other window rolls up where it is.
RECT minimisedRect(const Window& window)
{
    RECT slot = minimisedSlot(window, 0);
    // The top right corner stays put: with a right edge of 500 and a slot 180 wide, the left edge
    // becomes 320.
    if (!window.has(WS_CHILD))
        return rectAt(window.rect.right - widthOf(slot), window.rect.top, widthOf(slot), heightOf(slot));

    const auto takesSlot = [&slot](const Window* other) { return other->rect == slot; };
    const std::vector<Window*>& siblings = window.parent->children;
    // With n siblings, slots 0 to n are tried. That is one more than the siblings can take, so the
    // last is free if all before it are taken.
    for (int index = 1; index <= std::ssize(siblings) && std::ranges::any_of(siblings, takesSlot); ++index)
        slot = minimisedSlot(window, index);
    return slot;
}

void setSizeState(Window& window, uint32_t state)
{
    const uint32_t previous = window.style & kSizeStates;
    if (state == previous || !window.parent || window.handle == mainWindow())
        return;
    // Saved only on leaving the normal state, so going from minimised to maximised and then back
    // still restores the original rectangle.
    if (!previous)
        window.normalRect = window.rect;
    // Set before `place`, since `sendSize` reads the style to tell the kind of size.
    window.style = (window.style & ~kSizeStates) | state;
    window.frameInvalid = true;
    if (state == WS_MINIMIZE && IsChild(window.handle, GetFocus()))
        SetFocus({});

    if (state == WS_MINIMIZE)
        place(window, minimisedRect(window));
    else
        place(window,
              state == WS_MAXIMIZE && window.parent ? clientBounds(*window.parent) : window.normalRect);
    // Minimising took the focus away from inside the window; if it is still the active one, it
    // gets the focus back.
    if (previous == WS_MINIMIZE && GetActiveWindow() == window.handle)
        SetFocus(focusTarget(window));
}

void showOrHide(Window& window, bool shown)
{
    if (window.has(WS_VISIBLE) == shown)
        return;
    SendMessage(window.handle, WM_SHOWWINDOW, shown);
    // `dying` is read after the message, whose handler may have begun to destroy the window; such
    // a window is not shown any more.
    setShown(window, shown && !window.dying);
    if (!shown)
        withdraw(window);
}

} // namespace

namespace qv::user {

void place(Window& window, const RECT& rect)
{
    // `client` is relative to the window's corner, so it is translated before comparing. A window
    // at (10, 10) whose client area starts 4 across and 24 down reports 14 and 34 in WM_MOVE.
    const RECT before = translated(window.client, window.rect.left, window.rect.top);
    {
        // The scope ends before the messages go out, so their handlers meet the finished
        // arrangement.
        const Rearrangement change(window);
        window.rect = rect;
        window.client = layOutFrame(window).client;
    }
    const RECT after = translated(window.client, window.rect.left, window.rect.top);
    if (after.left != before.left || after.top != before.top)
        SendMessage(window.handle, WM_MOVE, 0, MAKELONG(after.left, after.top));
    if (widthOf(after) != widthOf(before) || heightOf(after) != heightOf(before))
        sendSize(window);
}

void sendSize(const Window& window)
{
    const WPARAM kind = window.has(WS_MINIMIZE)   ? SIZE_MINIMIZED
                        : window.has(WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                  : SIZE_RESTORED;
    SendMessage(window.handle, WM_SIZE, kind, MAKELONG(widthOf(window.client), heightOf(window.client)));
}

void raise(Window& window)
{
    // The main window fills the screen, so whatever got behind it would be lost.
    if (window.handle == mainWindow()) {
        reorder(window, [](const Window*) { return false; });
        return;
    }
    // A topmost window goes before all siblings, any other before the first that is not topmost.
    // With T, A, B, where T is topmost, raising B gives T, B, A.
    reorder(window, [&window](const Window* sibling) {
        return window.exStyle & WS_EX_TOPMOST || !(sibling->exStyle & WS_EX_TOPMOST);
    });
    if (window.has(WS_CHILD))
        return;
    unlessOutOfMemory([&window] {
        // A copy, because each `raise` reorders the list being walked. Going from back to front
        // keeps the owned windows in their order, as the frontmost is raised last.
        const std::vector<Window*> others = desktop().children;
        std::for_each(others.rbegin(), others.rend(), [&window](Window* other) {
            if (other->owner == window.handle)
                raise(*other);
        });
    });
}

void setShown(Window& window, bool shown)
{
    const Rearrangement change(window);
    window.setStyle(WS_VISIBLE, shown);
}

RECT minimisedSlot(const Window& window, int index)
{
    const RECT room = window.parent ? clientBounds(*window.parent) : RECT{};
    const bool captionOnly = window.windowClass->description.hIcon == kStandardIcon;
    const int height = kCaptionHeight + 2 + (captionOnly ? 0 : kIconSize);
    // At least one column, or a narrow parent would cause a division by zero below. A parent 800
    // wide has 4 columns, so index 5 falls in the second column of the second row from the bottom.
    const int columns = std::max(room.right / kMinimisedWidth, 1);
    return rectAt(index % columns * kMinimisedWidth, room.bottom - (index / columns + 1) * height,
                  kMinimisedWidth, height);
}

} // namespace qv::user

bool MoveWindow(HWND window, int x, int y, int width, int height, bool /*repaint*/)
{
    return SetWindowPos(window, {}, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SetWindowPos(HWND handle, HWND behind, int x, int y, int width, int height, uint16_t flags)
{
    const auto window = shareWindow(handle);
    if (!window || !window->parent)
        return false;

    // Hiding comes first and showing last, so the steps between them are not seen in either case.
    if (flags & SWP_HIDEWINDOW)
        showOrHide(*window, false);
    if (!(flags & SWP_NOZORDER))
        putBehind(*window, behind);
    const RECT now = window->rect;
    place(*window, rectAt(flags & SWP_NOMOVE ? now.left : x, flags & SWP_NOMOVE ? now.top : y,
                          flags & SWP_NOSIZE ? widthOf(now) : std::max(width, 0),
                          flags & SWP_NOSIZE ? heightOf(now) : std::max(height, 0)));
    if (flags & SWP_SHOWWINDOW)
        showOrHide(*window, true);

    // Without a change of stacking only being shown brings a window forward; otherwise only
    // `HWND_TOP` does.
    const bool comesForward = flags & SWP_NOZORDER ? flags & SWP_SHOWWINDOW : behind == HWND_TOP;
    if (comesForward && !(flags & SWP_NOACTIVATE) && window->has(WS_VISIBLE)) {
        if (window->has(WS_CHILD))
            SendMessage(handle, WM_CHILDACTIVATE);
        else
            activate(handle);
    }
    return true;
}

void BringWindowToTop(HWND window)
{
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool ShowWindow(HWND handle, int command)
{
    const auto window = shareWindow(handle);
    if (!window || !window->parent)
        return false;

    const bool wasVisible = window->has(WS_VISIBLE);
    if (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE)
        setSizeState(*window, WS_MINIMIZE);
    else if (command == SW_SHOWMAXIMIZED)
        setSizeState(*window, WS_MAXIMIZE);
    else if (command == SW_SHOWNORMAL || command == SW_RESTORE)
        setSizeState(*window, 0);
    // Follows the change of size, so that a hidden window appears with its final rectangle.
    showOrHide(*window, command != SW_HIDE);

    const bool quietly = command == SW_SHOWNA || command == SW_SHOWNOACTIVATE || command == SW_MINIMIZE;
    // Visibility is tested again, since `showOrHide` leaves a dying window hidden.
    if (window->has(WS_VISIBLE) && !window->has(WS_CHILD) && !quietly)
        activate(handle);
    return wasVisible;
}

bool IsWindowVisible(HWND handle)
{
    const Window* window = findWindow(handle);
    // Only a child depends on its ancestors; the climb ends at the first window without WS_CHILD.
    return window && window->has(WS_VISIBLE) &&
           (!window->has(WS_CHILD) || IsWindowVisible(GetParent(handle)));
}

bool IsIconic(HWND window)
{
    return windowStyle(window) & WS_MINIMIZE;
}

bool IsZoomed(HWND window)
{
    return windowStyle(window) & WS_MAXIMIZE;
}
