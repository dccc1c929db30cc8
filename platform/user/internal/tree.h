// The windows themselves. Code that sends a message holds its window by `shareWindow`: a window that is
// destroyed meanwhile is then merely detached and invisible, and its handle stale.
#pragma once

#include "platform/gdi/region.h"
#include "platform/user/user.h"

#include <array>
#include <map>
#include <new>
#include <optional>

namespace qv::user {

struct WindowClass {
    std::string name;
    std::string menuName;
    WNDCLASS description;
};

struct ScrollBar {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    int page = 0;
    std::optional<int> draggedTo;
    std::optional<uint16_t> pressedPart; ///< by the SB_ code that it sends
};

struct Window {
    HWND handle;
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    HINSTANCE module;
    HTASK task;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uint16_t id = 0;
    std::string text;
    bool isDocument = false;
    bool dying = false;

    Window* parent = nullptr;
    std::vector<Window*> children; ///< front to back
    HWND owner;
    HWND lastFocus;

    RECT rect;       ///< in the parent's client area
    RECT normalRect; ///< to go back to from minimised or maximised
    RECT client;     ///< in the window

    HMENU menu;
    HMENU systemMenu;
    int selectedMenu = -1;
    int16_t pressedButton = HTNOWHERE;
    bool looksActive = false;
    std::array<ScrollBar, 3> scrollBars;

    Region invalid;                ///< in the client area
    std::optional<Region> painted; ///< during WM_PAINT, what `BeginPaint` has taken
    bool needsErasing = false;
    bool frameInvalid = false;
    bool redraws = true;

    std::vector<uint8_t> extraBytes;
    std::map<std::string, intptr_t> properties;
    std::map<const void*, std::shared_ptr<void>> attachments;

    bool has(uint32_t bits) const { return (style & bits) == bits; }
    void setStyle(uint32_t bits, bool on) { style = on ? style | bits : style & ~bits; }
    bool isTransparent() const { return exStyle & WS_EX_TRANSPARENT; }
};

/// For work that may be left undone, on paths that must not throw.
template <class Action>
void unlessOutOfMemory(Action action) noexcept
{
    try {
        action();
    } catch (const std::bad_alloc&) {
        return;
    }
}

Window& desktop();
Window* findWindow(HWND handle);
std::shared_ptr<Window> shareWindow(HWND handle);
HWND findWindowIf(const std::function<bool(const Window&)>& matches);

std::shared_ptr<WindowClass> findClass(std::string_view name);
LRESULT mdiClientProcedure(HWND client, uint16_t message, WPARAM wParam, LPARAM lParam);
LRESULT popupMenuProcedure(HWND popup, uint16_t message, WPARAM wParam, LPARAM lParam);
inline constexpr const char* kPopupMenuClass = "#menu";

/// Whether `window` is `root` or lies below it.
bool isWithin(HWND root, HWND window);
/// Whether it and all its parents are enabled.
bool takesInput(const Window& window);
/// Whether it is visible and no parent is hidden or minimised.
bool isOnScreen(const Window& window);

HWND mainWindow();
RECT windowOnScreen(const Window& window);
RECT clientOnScreen(const Window& window);
RECT clientBounds(const Window& window);

/// Gives the window a rectangle and, with a frame that may have changed, tells it what became different.
void place(Window& window, const RECT& rect);
void sendSize(const Window& window);
void raise(Window& window);
void setShown(Window& window, bool shown);
RECT minimisedSlot(const Window& window, int index);

void activate(HWND window, uint16_t how = WA_ACTIVE);
/// Takes the activation, the focus and the mouse from a window that has been hidden.
void withdraw(const Window& window);
void withdrawDocument(const Window& document);
/// Where the focus goes when the window is activated.
HWND focusTarget(const Window& window);

} // namespace qv::user
