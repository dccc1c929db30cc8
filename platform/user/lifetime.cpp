/*
 * Creates and destroys windows and resolves their handles. The handle table shares ownership of
 * the windows, while the tree links them by raw pointers, so a window has to enter and leave both.
 * `CreateWindowEx` has `makeWindow` build a hidden window and then `introduce` send it the
 * creation messages and show it. `DestroyWindow` hides the window first, then sends the messages
 * and destroys the children, and gives up the handle last. Handlers can run in the middle of
 * either and destroy windows, hence the shared pointers and the `dying` flag.
 */
#include "platform/gdi/screen.h"
#include "platform/kernel/handle_table.h"
#include "platform/user/internal/events.h"
#include "platform/user/internal/exposure.h"
#include "platform/user/internal/frame.h"

using namespace qv;
using namespace qv::user;

namespace {

// The lookups below test for this handle before they ask the table. `DestroyWindow` asks the table
// alone, which does not hold the desktop.
constexpr HWND kDesktop{0xFFFE};

/// Never destroyed: a window that outlives the program may hold objects of a module that has gone.
HandleTable<HWND, Window>& windows()
{
    static auto& table = *new HandleTable<HWND, Window>("window");
    return table;
}

const std::shared_ptr<Window>& sharedDesktop()
{
    static const auto& root = *new std::shared_ptr<Window>(
        new Window{.handle = kDesktop,
                   .windowClass = std::make_shared<WindowClass>(
                       WindowClass{"#desktop", "", {.hbrBackground = GetSysColorBrush(COLOR_BACKGROUND)}}),
                   .procedure = DefWindowProc,
                   .style = WS_VISIBLE | WS_CLIPCHILDREN});
    // Measured again on each call, so the desktop follows the size of the screen.
    root->rect = root->client = RECT{0, 0, screenSize().width, screenSize().height};
    return root;
}

/// Windows without a place of their own are staggered, and take most of their parent.
RECT initialRect(const Window& parent, int x, int y, int width, int height)
{
    constexpr int kSteps = 8;
    const RECT room = clientBounds(parent);
    // One default is enough to replace both measures: a parent with a client area of 640 by 480
    // gives 480 by 360.
    if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
        width = room.right * 3 / 4;
        height = room.bottom * 3 / 4;
    }
    // The new window is not among the children yet. With 10 of them it starts two caption heights
    // in, as 10 % 8 is 2.
    if (x == CW_USEDEFAULT || y == CW_USEDEFAULT)
        x = y = static_cast<int>(parent.children.size() % kSteps) * kCaptionHeight;
    return rectAt(x, y, std::max(width, 0), std::max(height, 0));
}

// A child keeps its bits, a popup gains WS_CLIPSIBLINGS and other windows a caption too. The bits
// for visible, minimised and maximised are held back until `introduce` applies them through
// `ShowWindow`, after the creation messages.
uint32_t initialStyle(uint32_t style)
{
    if (!(style & WS_CHILD))
        style |= style & WS_POPUP ? WS_CLIPSIBLINGS : WS_CLIPSIBLINGS | WS_CAPTION;
    return style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
}

/// A hidden window that has had no message yet; null when it cannot be made.
std::shared_ptr<Window> makeWindow(const CREATESTRUCT& request)
{
    const bool isChild = request.style & WS_CHILD;
    Window* parent = isChild ? findWindow(request.hwndParent) : &desktop();
    const auto windowClass = findClass(request.lpszClass);
    // A dying parent takes no new children, or `destroyChildren` might never run out of them.
    if (!parent || parent->dying || !windowClass)
        return nullptr;

    // A second instance of a program runs the procedure of the class in its own copy of the module.
    const auto procedure = reinterpret_cast<WNDPROC>(
        sameAddressIn(request.hInstance, reinterpret_cast<void*>(windowClass->description.lpfnWndProc)));
    auto window = std::make_shared<Window>(
        Window{.windowClass = windowClass,
               .procedure = procedure,
               .module = request.hInstance,
               .task = GetCurrentTask(),
               .style = initialStyle(request.style),
               .exStyle = request.dwExStyle,
               .text = request.lpszName,
               .rect = initialRect(*parent, request.x, request.y, request.cx, request.cy),
               .extraBytes = std::vector<uint8_t>(windowClass->description.cbWndExtra)});
    // Makes room before the handle exists, so that `push_back` below cannot throw and leave a
    // window in the table but not in the tree.
    parent->children.reserve(parent->children.size() + 1);
    window->handle = windows().insert(window);
    if (!window->handle)
        return nullptr;

    window->parent = parent;
    parent->children.push_back(window.get());
    // The same parameter is the id of a child and the menu of any other window. A menu from the
    // caller comes before that of the class.
    if (isChild) {
        window->id = request.hMenu.value;
    } else {
        window->owner = topLevelOf(request.hwndParent);
        window->menu = request.hMenu;
        if (!window->menu && !windowClass->menuName.empty())
            window->menu = LoadMenu(windowClass->description.hInstance, windowClass->menuName.c_str());
        raise(*window);
    }
    // Laid out last, when rectangle, style and menu are settled.
    window->client = layOutFrame(*window).client;
    return window;
}

/// False when the window refuses, or destroys itself.
bool introduce(Window& window, CREATESTRUCT request)
{
    // The messages show the place that was worked out, not CW_USEDEFAULT. Both get a pointer to
    // this one copy, so a style that the procedure changes in it also decides how the window is
    // shown below.
    request.x = window.rect.left;
    request.y = window.rect.top;
    request.cx = clampToShort(widthOf(window.rect));
    request.cy = clampToShort(heightOf(window.rect));
    if (!SendMessage(window.handle, WM_NCCREATE, 0, toParam(&request)) ||
        SendMessage(window.handle, WM_CREATE, 0, toParam(&request)) == -1)
        return false;

    sendSize(window);
    // Minimising wins when both bits are set; without WS_VISIBLE neither is applied.
    if (request.style & (WS_MINIMIZE | WS_MAXIMIZE) && request.style & WS_VISIBLE)
        ShowWindow(window.handle, request.style & WS_MINIMIZE ? SW_SHOWMINIMIZED : SW_SHOWMAXIMIZED);
    else if (request.style & WS_VISIBLE)
        ShowWindow(window.handle, SW_SHOW);
    // A handler may have destroyed the window by now; the caller's shared pointer keeps the object
    // readable.
    return !window.dying;
}

void destroyChildren(Window& window)
{
    // The front child is fetched anew each time, because handlers may add, remove or reorder
    // children meanwhile.
    while (!window.children.empty()) {
        // A child that is dying already is busy further up the stack, and finishes by itself.
        Window* child = window.children.front();
        if (!DestroyWindow(child->handle)) {
            // With no parent left, the call further up the stack skips its own removal from this
            // list.
            child->parent = nullptr;
            std::erase(window.children, child);
        }
    }
}

} // namespace

namespace qv::user {

Window& desktop()
{
    return *sharedDesktop();
}

Window* findWindow(HWND handle)
{
    return handle == kDesktop ? &desktop() : windows().find(handle);
}

std::shared_ptr<Window> shareWindow(HWND handle)
{
    return handle == kDesktop ? sharedDesktop() : windows().share(handle);
}

HWND findWindowIf(const std::function<bool(const Window&)>& matches)
{
    // Searches the table only, so the desktop is never found. The wrapper avoids copying the
    // function.
    return windows().findIf(std::cref(matches));
}

} // namespace qv::user

HWND CreateWindowEx(uint32_t exStyle, std::string_view className, std::string_view text, uint32_t style,
                    int x, int y, int width, int height, HWND parent, MenuOrId menuOrId, HINSTANCE module,
                    void* parameter)
try {
    // The request points into these copies, which end in a null character and must outlive
    // `introduce`.
    const std::string name(text);
    const std::string kind(className);
    const CREATESTRUCT request{
        parameter,           module,          HMENU{menuOrId.value}, parent, clampToShort(height),
        clampToShort(width), clampToShort(y), clampToShort(x),       style,  name.c_str(),
        kind.c_str(),        exStyle};
    const auto window = makeWindow(request);
    if (!window)
        return {};
    OwnedWindow owned(window->handle);
    return introduce(*window, request) ? owned.take() : HWND{};
} catch (const std::bad_alloc&) {
    return {};
}

HWND CreateWindow(std::string_view className, std::string_view text, uint32_t style, int x, int y, int width,
                  int height, HWND parent, MenuOrId menuOrId, HINSTANCE module, void* parameter)
{
    return CreateWindowEx(0, className, text, style, x, y, width, height, parent, menuOrId, module,
                          parameter);
}

bool DestroyWindow(HWND handle)
{
    const auto window = windows().share(handle);
    // The first call sets `dying`, so a nested call for the same window ends here. The shared
    // pointer keeps the object alive until the return, even after the table has let go of it.
    if (!window || std::exchange(window->dying, true))
        return false;

    const auto isOwned = [handle](const Window& other) { return other.owner == handle && !other.dying; };
    if (!window->has(WS_CHILD)) {
        // Searches from the start each time, since one destruction may take further windows with
        // it. The loop ends because a window is marked as dying at once and then no longer
        // matches.
        while (const HWND owned = findWindowIf(isOwned))
            DestroyWindow(owned);
    }
    setShown(*window, false);
    withdraw(*window);

    // The window hears WM_DESTROY before its children are destroyed and WM_NCDESTROY after; the
    // handle is still valid for both.
    SendMessage(handle, WM_DESTROY);
    destroyChildren(*window);
    SendMessage(handle, WM_NCDESTROY);

    forgetCaret(handle);
    forgetMessagesOf(handle);
    DestroyMenu(window->menu);
    DestroyMenu(window->systemMenu);
    if (Window* parent = std::exchange(window->parent, nullptr))
        std::erase(parent->children, window.get());
    windows().erase(handle);
    // While the module that made them is sure to be loaded.
    std::exchange(window->attachments, {}).clear();
    return true;
}

bool IsWindow(HWND window)
{
    // Also true for the desktop, and for a dying window until its handle leaves the table.
    return findWindow(window) != nullptr;
}

HWND GetDesktopWindow()
{
    return kDesktop;
}
