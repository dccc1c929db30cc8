// Window messages and the records that travel with them. Where two words share `lParam`, the comments
// give them as (low, high).
#pragma once

#include "platform/kernel/module.h"
#include "platform/kernel/types.h"

using HWND = Handle<struct WindowTag>;
using HMENU = Handle<struct MenuTag>;

using WNDPROC = LRESULT (*)(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

struct MSG {
    HWND hwnd;
    uint16_t message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    uint32_t time = 0;
    POINT pt; ///< the pointer, on the screen
};

struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu; ///< for a child, its id
    HWND hwndParent;
    int16_t cy;
    int16_t cx;
    int16_t y;
    int16_t x;
    uint32_t style;
    const char* lpszName;
    const char* lpszClass;
    uint32_t dwExStyle;
};

struct MINMAXINFO {
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

/// The signed point in a mouse message's `lParam`.
constexpr POINT MAKEPOINT(LPARAM packed)
{
    return {static_cast<int16_t>(LOWORD(packed)), static_cast<int16_t>(HIWORD(packed))};
}

inline constexpr uint16_t WM_NULL = 0x0000;
inline constexpr uint16_t WM_CREATE = 0x0001;    ///< lParam: CREATESTRUCT*; answer -1 to refuse
inline constexpr uint16_t WM_DESTROY = 0x0002;   ///< the children still exist
inline constexpr uint16_t WM_MOVE = 0x0003;      ///< (x, y) of the client area
inline constexpr uint16_t WM_SIZE = 0x0005;      ///< wParam: SIZE_; (width, height) of the client area
inline constexpr uint16_t WM_ACTIVATE = 0x0006;  ///< wParam: WA_; (the other window, minimised)
inline constexpr uint16_t WM_SETFOCUS = 0x0007;  ///< wParam: the window that had it
inline constexpr uint16_t WM_KILLFOCUS = 0x0008; ///< wParam: the window that gets it
inline constexpr uint16_t WM_ENABLE = 0x000A;    ///< wParam: the new state
inline constexpr uint16_t WM_SETREDRAW = 0x000B; ///< wParam 0 holds painting back
inline constexpr uint16_t WM_SETTEXT = 0x000C;   ///< lParam: const char*
inline constexpr uint16_t WM_GETTEXT = 0x000D;   ///< wParam: size; lParam: char*; answers the length
inline constexpr uint16_t WM_GETTEXTLENGTH = 0x000E;
inline constexpr uint16_t WM_PAINT = 0x000F;
inline constexpr uint16_t WM_CLOSE = 0x0010;
inline constexpr uint16_t WM_QUERYENDSESSION = 0x0011;
inline constexpr uint16_t WM_QUIT = 0x0012;
inline constexpr uint16_t WM_ENDSESSION =
    0x0016; ///< wParam: whether the session ends          ///< wParam: the exit code
inline constexpr uint16_t WM_ERASEBKGND = 0x0014; ///< wParam: context; answer non-zero when erased
inline constexpr uint16_t WM_SHOWWINDOW = 0x0018; ///< wParam: about to be shown
inline constexpr uint16_t WM_CTLCOLOR = 0x0019;   ///< wParam: context; (control, kind); answers a brush
inline constexpr uint16_t WM_CANCELMODE = 0x001F; ///< the capture is being taken away
/// To the top-level windows of a task that gains or loses the activation. wParam: gains; (the other task, 0).
inline constexpr uint16_t WM_ACTIVATEAPP = 0x001C;
inline constexpr uint16_t WM_SETCURSOR = 0x0020;     ///< wParam: window; (HT code, mouse message)
inline constexpr uint16_t WM_MOUSEACTIVATE = 0x0021; ///< wParam: top-level window; (HT code, message); MA_
inline constexpr uint16_t WM_CHILDACTIVATE = 0x0022;
inline constexpr uint16_t WM_GETMINMAXINFO = 0x0024; ///< lParam: MINMAXINFO*, before the user sizes
inline constexpr uint16_t WM_NEXTDLGCTL = 0x0028;
inline constexpr uint16_t WM_SETFONT = 0x0030; ///< wParam: font; lParam: repaint
inline constexpr uint16_t WM_GETFONT = 0x0031;
inline constexpr uint16_t WM_NCCREATE = 0x0081;  ///< lParam: CREATESTRUCT*; answer 0 to refuse
inline constexpr uint16_t WM_NCDESTROY = 0x0082; ///< the last message
inline constexpr uint16_t WM_NCHITTEST = 0x0084; ///< (x, y) on the screen; answers an HT code
inline constexpr uint16_t WM_NCPAINT = 0x0085;
inline constexpr uint16_t WM_GETDLGCODE = 0x0087;

/// Outside the client area. wParam: HT code; (x, y) on the screen.
inline constexpr uint16_t WM_NCMOUSEMOVE = 0x00A0;
inline constexpr uint16_t WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr uint16_t WM_NCLBUTTONUP = 0x00A2;
inline constexpr uint16_t WM_NCLBUTTONDBLCLK = 0x00A3;

/// wParam: VK_ code, or for a character its Unicode number. The SYS forms come while Alt is down.
inline constexpr uint16_t WM_KEYDOWN = 0x0100;
inline constexpr uint16_t WM_KEYUP = 0x0101;
inline constexpr uint16_t WM_CHAR = 0x0102;
inline constexpr uint16_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint16_t WM_SYSKEYUP = 0x0105;
inline constexpr uint16_t WM_SYSCHAR = 0x0106;
inline constexpr uint16_t WM_KEYFIRST = WM_KEYDOWN;
inline constexpr uint16_t WM_KEYLAST = WM_SYSCHAR;

inline constexpr uint16_t WM_INITDIALOG = 0x0110;
inline constexpr uint16_t WM_COMMAND =
    0x0111; ///< wParam: id; (control, code), (0, 0) menu, (0, 1) accelerator
inline constexpr uint16_t WM_SYSCOMMAND = 0x0112; ///< wParam: SC_
inline constexpr uint16_t WM_TIMER = 0x0113;      ///< wParam: id
inline constexpr uint16_t WM_HSCROLL = 0x0114;    ///< wParam: SB_ code; (thumb position, control or 0)
inline constexpr uint16_t WM_VSCROLL = 0x0115;
inline constexpr uint16_t WM_INITMENU = 0x0116;      ///< wParam: the menu bar
inline constexpr uint16_t WM_INITMENUPOPUP = 0x0117; ///< wParam: the pop-up; (its position, 0)
inline constexpr uint16_t WM_MENUSELECT =
    0x011F; ///< wParam: id or pop-up; (MF_ flags, menu); (0xFFFF, 0) at the end

/// wParam: MK_ flags; (x, y) in the client area.
inline constexpr uint16_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint16_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint16_t WM_LBUTTONUP = 0x0202;
inline constexpr uint16_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint16_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint16_t WM_RBUTTONUP = 0x0205;
inline constexpr uint16_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint16_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint16_t WM_MBUTTONUP = 0x0208;
inline constexpr uint16_t WM_MBUTTONDBLCLK = 0x0209;
/// For the window under the pointer. wParam: signed, WHEEL_DELTA a notch away from the user; (x, y) on the
/// screen. `DefWindowProc` scrolls the window's bars by lines, or else asks the parent.
inline constexpr uint16_t WM_MOUSEWHEEL = 0x020A;
inline constexpr uint16_t WM_MOUSEFIRST = WM_MOUSEMOVE;
inline constexpr uint16_t WM_MOUSELAST = WM_MOUSEWHEEL;
inline constexpr int WHEEL_DELTA = 120;

inline constexpr uint16_t WM_CUT = 0x0300;
inline constexpr uint16_t WM_COPY = 0x0301;
inline constexpr uint16_t WM_PASTE = 0x0302;
inline constexpr uint16_t WM_CLEAR = 0x0303;
inline constexpr uint16_t WM_UNDO = 0x0304;
inline constexpr uint16_t WM_USER = 0x0400;

inline constexpr uint16_t SIZE_RESTORED = 0;
inline constexpr uint16_t SIZE_MINIMIZED = 1;
inline constexpr uint16_t SIZE_MAXIMIZED = 2;

inline constexpr uint16_t WA_INACTIVE = 0;
inline constexpr uint16_t WA_ACTIVE = 1;
inline constexpr uint16_t WA_CLICKACTIVE = 2;

inline constexpr uint16_t MA_ACTIVATE = 1;
inline constexpr uint16_t MA_NOACTIVATE = 3;

inline constexpr uint16_t MK_LBUTTON = 0x01;
inline constexpr uint16_t MK_RBUTTON = 0x02;
inline constexpr uint16_t MK_SHIFT = 0x04;
inline constexpr uint16_t MK_CONTROL = 0x08;
inline constexpr uint16_t MK_MBUTTON = 0x10;

/// The low four bits of these two tell which border or corner is dragged (1 left to 8 bottom right, as
/// HTLEFT to HTBOTTOMRIGHT), or that the caption is (2); lParam: where the mouse was pressed, on the screen.
inline constexpr uint16_t SC_SIZE = 0xF000;
inline constexpr uint16_t SC_MOVE = 0xF010;
inline constexpr uint16_t SC_MINIMIZE = 0xF020;
inline constexpr uint16_t SC_MAXIMIZE = 0xF030;
inline constexpr uint16_t SC_NEXTWINDOW = 0xF040;
inline constexpr uint16_t SC_CLOSE = 0xF060;
inline constexpr uint16_t SC_KEYMENU = 0xF100; ///< lParam: a mnemonic, or 0
inline constexpr uint16_t SC_RESTORE = 0xF120;

inline constexpr int16_t HTTRANSPARENT = -1; ///< the window beneath gets the mouse
inline constexpr int16_t HTNOWHERE = 0;
inline constexpr int16_t HTCLIENT = 1;
inline constexpr int16_t HTCAPTION = 2;
inline constexpr int16_t HTMENU = 5;
inline constexpr int16_t HTHSCROLL = 6;
inline constexpr int16_t HTVSCROLL = 7;
inline constexpr int16_t HTMINBUTTON = 8;
inline constexpr int16_t HTMAXBUTTON = 9;
inline constexpr int16_t HTLEFT = 10;
inline constexpr int16_t HTRIGHT = 11;
inline constexpr int16_t HTTOP = 12;
inline constexpr int16_t HTTOPLEFT = 13;
inline constexpr int16_t HTTOPRIGHT = 14;
inline constexpr int16_t HTBOTTOM = 15;
inline constexpr int16_t HTBOTTOMLEFT = 16;
inline constexpr int16_t HTBOTTOMRIGHT = 17;
inline constexpr int16_t HTBORDER = 18;
inline constexpr int16_t HTCLOSE = 20;
