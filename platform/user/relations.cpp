/*
 * Answers how windows are related by walking the tree of Window records, up through `parent` and
 * down or sideways through `children`. Functions that take a handle look up its record first, and
 * a handle without one gives an empty handle, 0, false or an empty list. The tree is only read
 * here; notifyParent alone calls out, by sending a message.
 */
#include "platform/kernel/text.h"
#include "platform/user/internal/tree.h"

using namespace qv;
using namespace qv::user;

namespace {

// An index outside the list gives an empty handle, so callers may pass -1 or the size without
// checking.
HWND handleAt(const std::vector<Window*>& windows, ptrdiff_t index)
{
    return index >= 0 && index < std::ssize(windows) ? windows[index]->handle : HWND{};
}

template <class Predicate>
HWND firstChild(const Window* parent, Predicate matches)
{
    if (!parent)
        return {};
    // Without a match find_if answers end(), whose distance from begin() is the size, which
    // handleAt turns into an empty handle.
    return handleAt(parent->children,
                    std::ranges::find_if(parent->children, matches) - parent->children.begin());
}

} // namespace

namespace qv::user {

bool isWithin(HWND root, HWND handle)
{
    const Window* window = findWindow(handle);
    while (window && window->handle != root)
        window = window->parent;
    return window != nullptr;
}

// A single disabled ancestor is enough to block input.
bool takesInput(const Window& window)
{
    return !window.has(WS_DISABLED) && (!window.parent || takesInput(*window.parent));
}

bool isOnScreen(const Window& window)
{
    // The chain must end at the desktop. A minimized window itself still counts, but what lies
    // inside it does not.
    if (!window.parent)
        return window.handle == GetDesktopWindow();
    return window.has(WS_VISIBLE) && !window.parent->has(WS_MINIMIZE) && isOnScreen(*window.parent);
}

} // namespace qv::user

HWND GetParent(HWND handle)
{
    const Window* window = findWindow(handle);
    if (window && window->has(WS_CHILD))
        return window->parent ? window->parent->handle : HWND{};
    return window && window->has(WS_POPUP) ? window->owner : HWND{};
}

HWND GetWindow(HWND handle, int relation)
{
    const Window* window = findWindow(handle);
    if (!window)
        return {};
    if (relation == GW_OWNER)
        return window->owner;
    if (relation == GW_CHILD)
        return handleAt(window->children, 0);
    if (!window->parent)
        return {};

    const std::vector<Window*>& siblings = window->parent->children;
    if (relation == GW_HWNDFIRST || relation == GW_HWNDLAST)
        return (relation == GW_HWNDFIRST ? siblings.front() : siblings.back())->handle;
    const ptrdiff_t index = std::ranges::find(siblings, window) - siblings.begin();
    // Of three siblings, next from index 2 asks for 3 and previous from 0 asks for -1; both give
    // an empty handle.
    return handleAt(siblings, relation == GW_HWNDNEXT ? index + 1 : index - 1);
}

bool IsChild(HWND parent, HWND window)
{
    return parent != window && isWithin(parent, window);
}

HWND GetDlgItem(HWND parent, int id)
{
    return firstChild(findWindow(parent),
                      [id](const Window* child) { return child->id == static_cast<uint16_t>(id); });
}

int GetDlgCtrlID(HWND handle)
{
    const Window* window = findWindow(handle);
    // Widened with its sign, so a control created with id -1 answers -1 and not 65535.
    return window ? static_cast<int16_t>(window->id) : 0;
}

HTASK GetWindowTask(HWND handle)
{
    const Window* window = findWindow(handle);
    return window ? window->task : HTASK{};
}

std::vector<HWND> qv::childrenOf(HWND handle)
{
    std::vector<HWND> handles;
    if (const Window* window = findWindow(handle)) {
        // The list is a copy, so a caller may destroy windows while going through it.
        for (const Window* child : window->children)
            handles.push_back(child->handle);
    }
    return handles;
}

HWND qv::topLevelOf(HWND handle)
{
    const Window* window = findWindow(handle);
    while (window && window->has(WS_CHILD))
        window = window->parent;
    return window ? window->handle : HWND{};
}

LRESULT qv::notifyParent(HWND control, int code)
{
    return SendMessage(GetParent(control), WM_COMMAND, GetDlgCtrlID(control), MAKELONG(control.value, code));
}

HWND FindWindow(const char* className, const char* title)
{
    for (const Window* window : desktop().children) {
        if ((!className || equalsIgnoringCase(window->windowClass->name, className)) &&
            (!title || equalsIgnoringCase(window->text, title)))
            return window->handle;
    }
    return {};
}
