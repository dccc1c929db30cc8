/*
 * Records which parts of windows are out of date and gives out contexts for drawing them again.
 * `InvalidateRect` adds to a window's `invalid` region and passes the damage on to its children.
 * `nextToPaint` then finds the window whose turn it is, `deliverPaint` runs its procedure, and
 * `BeginPaint` takes the region out and clips a context to it. Regions are kept in client
 * coordinates, while `expose` is given screen coordinates, hence the translations in between.
 */
#include "platform/gdi/screen.h"
#include "platform/user/internal/exposure.h"
#include "platform/user/internal/queues.h"

using namespace qv;
using namespace qv::user;

namespace {

/// `limit`, in the client area, confines the drawing further.
HDC clientContext(HWND handle, std::optional<Region> limit)
{
    // The callback holds the handle and looks the window up itself, so no pointer to a destroyed
    // window is kept; a handle that is no longer found gives an empty view.
    return createScreenContext([handle, limit = std::move(limit)] {
        const Window* window = findWindow(handle);
        if (!window)
            return ScreenView{};
        const RECT client = clientOnScreen(*window);
        // With `redraws` off the visible region is empty, so nothing drawn gets through. The limit
        // moves with the client origin: with that at (100, 50), a limit of 0, 0, 10, 10 becomes
        // 100, 50, 110, 60.
        ScreenView view{{client.left, client.top}, window->redraws ? drawableRegion(*window) : Region{}};
        if (limit)
            view.visible &= limit->translated(client.left, client.top);
        return view;
    });
}

/// A window that does not clip its children paints over them.
void exposeChildrenUnder(Window& window, const Region& area)
{
    if (window.has(WS_CLIPCHILDREN) || window.children.empty())
        return;
    const RECT client = clientOnScreen(window);
    const Region onScreen = area.translated(client.left, client.top);
    for (Window* child : window.children)
        expose(*child, onScreen);
}

/// Only the windows of `task` count, since it is the one to paint them.
Window* firstInvalid(Window& window, HTASK task)
{
    // Each of these rules out the whole subtree. The test of `painted` keeps a message loop run
    // inside a WM_PAINT handler from being given the same window again.
    if (!window.has(WS_VISIBLE) || !window.redraws || window.painted)
        return nullptr;
    const bool own = window.task == task || window.handle == GetDesktopWindow();
    if (own && (window.frameInvalid || !window.invalid.empty()))
        return &window;
    // A minimised window may have a frame to paint itself, but its children are passed over.
    if (window.has(WS_MINIMIZE))
        return nullptr;
    for (Window* child : window.children) {
        if (Window* found = firstInvalid(*child, task))
            return found;
    }
    return nullptr;
}

} // namespace

namespace qv::user {

bool needsPainting(HTASK task)
{
    return firstInvalid(desktop(), task) != nullptr;
}

HWND nextToPaint(HWND root, HTASK task)
{
    for (;;) {
        Window* start = findWindow(root);
        Window* window = start && isOnScreen(*start) ? firstInvalid(*start, task) : nullptr;
        if (!window)
            return {};
        // The mark is cleared before sending, so one set by the handler survives. The search then
        // starts afresh from the handle, since the handler may have changed or destroyed windows.
        if (!std::exchange(window->frameInvalid, false))
            return window->handle;
        SendMessage(window->handle, WM_NCPAINT);
    }
}

LRESULT deliverPaint(Window& window, WPARAM wParam, LPARAM lParam)
{
    // Must be declared before `validate`: destruction runs backwards, so `painted` still holds its
    // region when `validate` reads it.
    const ScopedValue<std::optional<Region>> painting(window.painted, Region{});
    // A procedure that does not call BeginPaint would otherwise be asked for ever.
    const AtScopeEnd validate([&window] {
        if (window.painted->empty())
            window.invalid = {};
    });
    return window.procedure(window.handle, WM_PAINT, wParam, lParam);
}

} // namespace qv::user

HDC GetDC(HWND window)
try {
    if (!window)
        return createScreenContext();
    return IsWindow(window) ? clientContext(window, std::nullopt) : HDC{};
} catch (const std::bad_alloc&) {
    return {};
}

HDC GetWindowDC(HWND handle)
{
    if (!IsWindow(handle))
        return {};
    return createScreenContext([handle] {
        const Window* window = findWindow(handle);
        const RECT rect = windowRect(handle);
        return ScreenView{{rect.left, rect.top}, window ? coveredRegion(*window) : Region{}};
    });
}

bool ReleaseDC(HWND /*window*/, HDC context)
{
    return DeleteDC(context);
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
    *paint = {};
    const auto window = shareWindow(handle);
    if (!window)
        return {};

    // `EndPaint` undoes this; as hiding is counted, the two must stay paired.
    HideCaret(handle);
    unlessOutOfMemory([&] {
        // The region is emptied before any drawing, so what is invalidated meanwhile leads to
        // another WM_PAINT.
        Region area = std::exchange(window->invalid, {}) & clientBounds(*window);
        exposeChildrenUnder(*window, area);
        // Inside WM_PAINT the areas add up. A second call finds `invalid` empty, but the union
        // gives it the first call's area again.
        if (window->painted)
            area = *window->painted |= area;
        paint->rcPaint = area.bounds();
        paint->hdc = clientContext(handle, std::move(area));
    });
    // An erase handler that returns zero has not erased, which leaves `fErase` set for the caller.
    if (std::exchange(window->needsErasing, false))
        paint->fErase = !SendMessage(handle, WM_ERASEBKGND, paint->hdc.value);
    return paint->hdc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    DeleteDC(paint->hdc);
    ShowCaret(window);
}

void InvalidateRect(HWND handle, const RECT* rect, bool erase)
{
    Window* window = findWindow(handle);
    if (!window || !isOnScreen(*window))
        return;
    const RECT area = rect ? intersection(*rect, clientBounds(*window)) : clientBounds(*window);
    if (IsRectEmpty(area))
        return;

    unlessOutOfMemory([&] {
        window->invalid |= area;
        // The request sticks: a later call without `erase` does not withdraw it.
        window->needsErasing |= erase;
        exposeChildrenUnder(*window, area);
        // What shows through a transparent window is its parent's drawing, so the parent must
        // paint there too.
        if (erase && window->isTransparent() && window->parent) {
            const RECT client = clientOnScreen(*window);
            expose(*window->parent, translated(area, client.left, client.top));
        }
    });
}

bool GetUpdateRect(HWND handle, RECT* rect, bool erase)
{
    const auto window = shareWindow(handle);
    const RECT bounds = window ? intersection(window->invalid.bounds(), clientBounds(*window)) : RECT{};
    if (rect)
        *rect = bounds;
    if (IsRectEmpty(bounds))
        return false;
    if (erase && std::exchange(window->needsErasing, false)) {
        // Erasing leaves `invalid` as it was; the region still waits for `BeginPaint`.
        const OwnedContext context(clientContext(handle, window->invalid));
        SendMessage(handle, WM_ERASEBKGND, context.get().value);
    }
    return true;
}

void UpdateWindow(HWND handle)
{
    const auto window = shareWindow(handle);
    if (!window || !isOnScreen(*window) || !window->redraws || window->painted)
        return;
    if (std::exchange(window->frameInvalid, false))
        SendMessage(handle, WM_NCPAINT);
    if (!window->invalid.empty())
        SendMessage(handle, WM_PAINT);
    // The children are visited by handle, so one destroyed by a handler of an earlier one is
    // turned away by the test above.
    unlessOutOfMemory([handle] { std::ranges::for_each(childrenOf(handle), UpdateWindow); });
}
