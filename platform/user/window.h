// Window classes and windows. Every function refuses a stale handle by doing nothing and answering 0, and
// a window may be destroyed at any time, also inside one of its own messages.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/kernel/task.h"
#include "platform/user/messages.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr uint16_t CS_VREDRAW = 0x0001;
inline constexpr uint16_t CS_HREDRAW = 0x0002;
inline constexpr uint16_t CS_DBLCLKS = 0x0008;
inline constexpr uint16_t CS_GLOBALCLASS = 0x4000; ///< every class is global anyway

inline constexpr uint32_t WS_OVERLAPPED = 0x00000000; ///< always has a caption
inline constexpr uint32_t WS_POPUP = 0x80000000;
inline constexpr uint32_t WS_CHILD = 0x40000000;
inline constexpr uint32_t WS_MINIMIZE = 0x20000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr uint32_t WS_MAXIMIZE = 0x01000000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
inline constexpr uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr uint32_t WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr uint32_t WS_VSCROLL = 0x00200000;
inline constexpr uint32_t WS_HSCROLL = 0x00100000;
inline constexpr uint32_t WS_SYSMENU = 0x00080000; ///< a close button
inline constexpr uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000; ///< with a caption
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
inline constexpr uint32_t WS_GROUP = 0x00020000; ///< for a control
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
inline constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

inline constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
inline constexpr uint32_t WS_EX_TRANSPARENT =
    0x00000020; ///< hides nothing of its parent and siblings: a group box
inline constexpr uint32_t WS_EX_NOACTIVATE = 0x08000000; ///< never becomes active: a drop-down list

inline constexpr int CW_USEDEFAULT = INT16_MIN;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

inline constexpr uint16_t SWP_NOSIZE = 0x01;
inline constexpr uint16_t SWP_NOMOVE = 0x02;
inline constexpr uint16_t SWP_NOZORDER = 0x04;
inline constexpr uint16_t SWP_NOREDRAW = 0x08;
inline constexpr uint16_t SWP_NOACTIVATE = 0x10;
inline constexpr uint16_t SWP_SHOWWINDOW = 0x40;
inline constexpr uint16_t SWP_HIDEWINDOW = 0x80;

inline constexpr HWND HWND_TOP{0};
inline constexpr HWND HWND_BOTTOM{0xFFFD};

inline constexpr int GW_HWNDFIRST = 0;
inline constexpr int GW_HWNDLAST = 1;
inline constexpr int GW_HWNDNEXT = 2;
inline constexpr int GW_HWNDPREV = 3;
inline constexpr int GW_OWNER = 4;
inline constexpr int GW_CHILD = 5;

inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWW_HINSTANCE = -6;
inline constexpr int GWW_HWNDPARENT = -8;
inline constexpr int GWW_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;

inline constexpr int GCW_HBRBACKGROUND = -10;
inline constexpr int GCW_HCURSOR = -12;
inline constexpr int GCW_HICON = -14;
inline constexpr int GCW_STYLE = -26;

/// Meant for designated initialisers. The brush and the cursor stay the caller's.
struct WNDCLASS {
    uint16_t style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int16_t cbWndExtra = 0;
    HINSTANCE hInstance; ///< unloading this module destroys the class and its windows; none: never
    HICON hIcon = kStandardIcon;
    HCURSOR hCursor;      ///< none: the arrow
    HBRUSH hbrBackground; ///< none: nothing is erased; see `GetSysColorBrush`
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

/// False when the name, whose case is ignored, is taken.
QV_PLATFORM bool RegisterClass(const WNDCLASS* description);
QV_PLATFORM bool GetClassInfo(HINSTANCE module, std::string_view name, WNDCLASS* description);
QV_PLATFORM std::string GetClassName(HWND window);
QV_PLATFORM uint16_t GetClassWord(HWND window, int index);
QV_PLATFORM uint16_t SetClassWord(HWND window, int index, uint16_t value);

namespace qv {

/// The menu bar of a top-level window, which then owns it, or the id of a child.
struct MenuOrId {
    constexpr MenuOrId() = default;
    constexpr MenuOrId(HMENU menu) : value(menu.value) {}
    constexpr MenuOrId(int id) : value(static_cast<uint16_t>(id)) {}

    uint16_t value = 0;
};

} // namespace qv

/// `parent` is the owner of a window that is no child. A new child lies behind its siblings, so that the
/// order of creation is the order of `GW_HWNDNEXT`; any other window lies in front.
QV_PLATFORM HWND CreateWindowEx(uint32_t exStyle, std::string_view className, std::string_view text,
                                uint32_t style, int x, int y, int width, int height, HWND parent,
                                qv::MenuOrId menuOrId, HINSTANCE module, void* parameter = nullptr);
QV_PLATFORM HWND CreateWindow(std::string_view className, std::string_view text, uint32_t style, int x, int y,
                              int width, int height, HWND parent, qv::MenuOrId menuOrId, HINSTANCE module,
                              void* parameter = nullptr);
/// Also destroys its owned windows, children, menu and timers.
QV_PLATFORM bool DestroyWindow(HWND window);
QV_PLATFORM bool IsWindow(HWND window);

QV_PLATFORM LRESULT DefWindowProc(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_PLATFORM LRESULT CallWindowProc(WNDPROC procedure, HWND window, uint16_t message, WPARAM wParam,
                                   LPARAM lParam);

/// `index` is a GWL_ or GWW_ name or an offset into the extra bytes, of which a long takes
/// `sizeof(intptr_t)`. Setting answers the previous value.
QV_PLATFORM intptr_t GetWindowLong(HWND window, int index);
QV_PLATFORM intptr_t SetWindowLong(HWND window, int index, intptr_t value);
QV_PLATFORM uint16_t GetWindowWord(HWND window, int index);
QV_PLATFORM uint16_t SetWindowWord(HWND window, int index, uint16_t value);

QV_PLATFORM bool SetProp(HWND window, std::string_view name, intptr_t value);
QV_PLATFORM intptr_t GetProp(HWND window, std::string_view name);
QV_PLATFORM intptr_t RemoveProp(HWND window, std::string_view name);

/// These go through WM_GETTEXT and WM_SETTEXT.
QV_PLATFORM std::string GetWindowText(HWND window);
QV_PLATFORM void SetWindowText(HWND window, std::string_view text);

QV_PLATFORM HWND GetDesktopWindow();
/// The parent of a child, the owner of a pop-up.
QV_PLATFORM HWND GetParent(HWND window);
QV_PLATFORM HWND GetWindow(HWND window, int relation);
/// Whether `window` lies anywhere below `parent`.
QV_PLATFORM bool IsChild(HWND parent, HWND window);
/// The deepest visible, enabled window at a point of the screen.
QV_PLATFORM HWND WindowFromPoint(POINT point);
/// The first child with that id.
QV_PLATFORM HWND GetDlgItem(HWND parent, int id);
QV_PLATFORM int GetDlgCtrlID(HWND window);
QV_PLATFORM HTASK GetWindowTask(HWND window);
/// The frontmost top-level window of that class and title, in any case; null for either matches any.
QV_PLATFORM HWND FindWindow(const char* className, const char* title);

QV_PLATFORM void ClientToScreen(HWND window, POINT* point);
QV_PLATFORM void ScreenToClient(HWND window, POINT* point);
/// Grows a client rectangle by the frame, caption and menu bar, but not by scroll bars.
QV_PLATFORM void AdjustWindowRect(RECT* rect, uint32_t style, bool hasMenu);

/// Positions are in the parent's client area, or on the screen for a top-level window. What a change
/// uncovers always becomes invalid, whatever `repaint` or SWP_NOREDRAW say.
QV_PLATFORM bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint = true);
QV_PLATFORM bool SetWindowPos(HWND window, HWND behind, int x, int y, int width, int height, uint16_t flags);
QV_PLATFORM void BringWindowToTop(HWND window);
/// Answers whether the window was visible.
QV_PLATFORM bool ShowWindow(HWND window, int command);
/// Whether it and all its parents are shown.
QV_PLATFORM bool IsWindowVisible(HWND window);
QV_PLATFORM bool IsIconic(HWND window);
QV_PLATFORM bool IsZoomed(HWND window);

/// Answers whether the window was disabled.
QV_PLATFORM bool EnableWindow(HWND window, bool enable);
QV_PLATFORM bool IsWindowEnabled(HWND window);

namespace qv {

using OwnedWindow = Owned<HWND, DestroyWindow>;

QV_PLATFORM RECT clientRect(HWND window);
/// On the screen.
QV_PLATFORM RECT windowRect(HWND window);
/// As `MoveWindow` takes it.
QV_PLATFORM RECT rectInParent(HWND window);
QV_PLATFORM uint32_t windowStyle(HWND window);
/// Front to back. Those of the desktop are the top-level windows.
QV_PLATFORM std::vector<HWND> childrenOf(HWND window);
/// The window itself unless it is a child.
QV_PLATFORM HWND topLevelOf(HWND window);

/// Puts a procedure in front of the window's own, which it answers for `CallWindowProc`.
QV_PLATFORM WNDPROC subclassWindow(HWND window, WNDPROC procedure);

/// Sends WM_COMMAND with the control's id and `code` to its parent.
QV_PLATFORM LRESULT notifyParent(HWND control, int code);

QV_PLATFORM void setAttachment(HWND window, const void* key, std::shared_ptr<void> object);
QV_PLATFORM std::shared_ptr<void> attachment(HWND window, const void* key);

template <class T>
inline char attachmentKey = 0;

/// Makes a `T` that lives as long as the window does, or as long as a procedure still holds it.
template <class T, class... Args>
std::shared_ptr<T> attachState(HWND window, Args&&... args)
{
    auto state = std::make_shared<T>(std::forward<Args>(args)...);
    setAttachment(window, &attachmentKey<T>, state);
    return state;
}

/// The `T` that this module attached to the window, or null.
template <class T>
std::shared_ptr<T> stateOf(HWND window)
{
    return std::static_pointer_cast<T>(attachment(window, &attachmentKey<T>));
}

} // namespace qv
