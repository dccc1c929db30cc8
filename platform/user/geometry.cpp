/*
 * Converts between screen, window and client coordinates. A window's rect counts from its parent's
 * client area and its client rectangle from its own outer corner, so windowOnScreen and
 * clientOnScreen call each other up the tree until a window without a parent ends the climb.
 */
#include "platform/user/internal/tree.h"

using namespace qv;
using namespace qv::user;

namespace qv::user {

RECT windowOnScreen(const Window& window)
{
    // With the parent's client area at (100, 50), a rect starting at (10, 20) lands at (110, 70).
    const RECT origin = window.parent ? clientOnScreen(*window.parent) : RECT{};
    return translated(window.rect, origin.left, origin.top);
}

RECT clientOnScreen(const Window& window)
{
    const RECT outer = windowOnScreen(window);
    return translated(window.client, outer.left, outer.top);
}

RECT clientBounds(const Window& window)
{
    return makeRect(0, 0, widthOf(window.client), heightOf(window.client));
}

} // namespace qv::user

RECT qv::clientRect(HWND handle)
{
    const Window* window = findWindow(handle);
    return window ? clientBounds(*window) : RECT{};
}

RECT qv::windowRect(HWND handle)
{
    const Window* window = findWindow(handle);
    return window ? windowOnScreen(*window) : RECT{};
}

RECT qv::rectInParent(HWND handle)
{
    const Window* window = findWindow(handle);
    return window ? window->rect : RECT{};
}

void ClientToScreen(HWND handle, POINT* point)
{
    // For an unknown handle the point stays as it is.
    if (const Window* window = findWindow(handle)) {
        const RECT client = clientOnScreen(*window);
        *point = makePoint(point->x + client.left, point->y + client.top);
    }
}

void ScreenToClient(HWND handle, POINT* point)
{
    if (const Window* window = findWindow(handle)) {
        const RECT client = clientOnScreen(*window);
        *point = makePoint(point->x - client.left, point->y - client.top);
    }
}
