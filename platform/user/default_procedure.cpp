/*
 * Carries out what a window does with a message that its own procedure passes on. DefWindowProc
 * answers text, painting, activation and closing itself and hands the rest to handleInput. Frame
 * drags and system keys come back as WM_SYSCOMMAND sent through the window's procedure, so a
 * window can refuse or replace a command before runSystemCommand acts on it. Cursor, wheel and
 * mouse activation questions climb from child to parent through askParent.
 */
#include "platform/gdi/screen.h"
#include "platform/kernel/text.h"
#include "platform/user/internal/events.h"
#include "platform/user/internal/frame.h"

using namespace qv;
using namespace qv::user;

namespace {

void setText(Window& window, const char* text)
{
    window.text = textOrEmpty(text);
    // The title is drawn in the caption, so the frame needs painting again; |= keeps a mark that
    // is already set.
    window.frameInvalid |= window.has(WS_CAPTION);
    if (window.handle == mainWindow() && console())
        console()->setTitle(window.text);
}

// A top-level window has no parent to ask and gets 0, which the callers read as no answer.
LRESULT askParent(const Window& window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return window.has(WS_CHILD) ? SendMessage(GetParent(window.handle), message, wParam, lParam) : 0;
}

HCURSOR cursorFor(const Window& window, int16_t part)
{
    switch (part) {
    case HTLEFT:
    case HTRIGHT:
        return LoadCursor({}, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM:
        return LoadCursor({}, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return LoadCursor({}, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return LoadCursor({}, IDC_SIZENESW);
    default:
        // The class cursor counts only inside the client area. Caption, menu and scroll bars get
        // the arrow, as does a class without a cursor.
        const HCURSOR own = window.windowClass->description.hCursor;
        return part == HTCLIENT && own ? own : LoadCursor({}, IDC_ARROW);
    }
}

LRESULT chooseCursor(const Window& window, WPARAM wParam, LPARAM lParam)
{
    if (askParent(window, WM_SETCURSOR, wParam, lParam))
        return 1;
    // wParam still names the window under the pointer as the message climbs, so an ancestor
    // returns 0 here and does not put its own cursor over the child's.
    if (wParam == window.handle.value)
        SetCursor(cursorFor(window, static_cast<int16_t>(LOWORD(lParam))));
    return 0;
}

void turnWheel(const Window& window, WPARAM wParam, LPARAM lParam)
{
    constexpr int kLinesPerNotch = 3;
    if (!(window.style & (WS_VSCROLL | WS_HSCROLL))) {
        askParent(window, WM_MOUSEWHEEL, wParam, lParam);
        return;
    }
    // With both bars, Shift chooses sideways; with just a horizontal bar the wheel turns that one.
    const bool sideways = window.has(WS_HSCROLL) && (isKeyDown(VK_SHIFT) || !window.has(WS_VSCROLL));
    const uint16_t message = sideways ? WM_HSCROLL : WM_VSCROLL;
    // A full notch of 120 gives 120 * 3 / 120 = 3 lines up, and -120 gives 3 lines down. A turn of
    // less than 40 rounds to 0, so just SB_ENDSCROLL is sent.
    const int lines = static_cast<int16_t>(wParam) * kLinesPerNotch / WHEEL_DELTA;
    for (int line = 0; line < std::abs(lines); ++line)
        SendMessage(window.handle, message, lines > 0 ? SB_LINEUP : SB_LINEDOWN);
    SendMessage(window.handle, message, SB_ENDSCROLL);
}

void doubleClickFrame(Window& window, int16_t part, POINT point)
{
    // A quick second press on a button or border counts as another press, so rapid clicking loses
    // none.
    if (part != HTCAPTION)
        pressFrame(window, part, point);
    else if (window.style & (WS_MINIMIZE | WS_MAXIMIZE))
        SendMessage(window.handle, WM_SYSCOMMAND, SC_RESTORE);
    else if (window.has(WS_MAXIMIZEBOX))
        SendMessage(window.handle, WM_SYSCOMMAND, SC_MAXIMIZE);
}

/// A window without a menu lends the keys to its owner's.
void openMenu(const Window& window, char mnemonic)
{
    const Window* top = findWindow(topLevelOf(window.handle));
    while (top && !top->menu)
        top = findWindow(top->owner);
    if (!top || !takesInput(*top) || !openMenuByKey(*top, mnemonic))
        MessageBeep();
}

/// Commands that the system menu does not list are always offered.
bool isOffered(const Window& window, WPARAM command)
{
    const int state = window.systemMenu ? GetMenuState(window.systemMenu, command, MF_BYCOMMAND) : -1;
    // -1 means that the menu lacks the command. It has to be tested first, because -1 has the grey
    // bits set too.
    return state == -1 || !(state & (MF_GRAYED | MF_DISABLED));
}

void runSystemCommand(Window& window, WPARAM command, LPARAM lParam)
{
    // The low four bits carry the sizing edge or HTCAPTION, so they are masked off before the menu
    // is asked.
    const WPARAM kind = command & 0xFFF0;
    if (!isOffered(window, kind))
        return;
    // Undoes the packing in pressFrame: SC_SIZE + 8 gives HTLEFT - 1 + 8, which is HTBOTTOMRIGHT.
    // Plain SC_SIZE gives HTLEFT - 1, which dragFrame ignores.
    if (kind == SC_SIZE || kind == SC_MOVE)
        dragFrame(window, static_cast<int16_t>(kind == SC_MOVE ? HTCAPTION : HTLEFT - 1 + (command & 0xF)),
                  MAKEPOINT(lParam));
    else if (command == SC_CLOSE)
        SendMessage(window.handle, WM_CLOSE);
    else if (command == SC_MINIMIZE)
        ShowWindow(window.handle, SW_MINIMIZE);
    else if (command == SC_MAXIMIZE)
        ShowWindow(window.handle, SW_SHOWMAXIMIZED);
    else if (command == SC_RESTORE)
        ShowWindow(window.handle, SW_RESTORE);
    else if (command == SC_KEYMENU)
        openMenu(window, lParam <= INT8_MAX ? static_cast<char>(lParam) : '&');
}

LRESULT handleInput(Window& window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        return hitTestFrame(window, MAKEPOINT(lParam));
    case WM_SETCURSOR:
        return chooseCursor(window, wParam, lParam);
    case WM_MOUSEACTIVATE:
        // MA_ACTIVATE is 1, so a parent's 0 is raised to it, while a higher answer such as
        // MA_NOACTIVATE stands.
        return std::max<LRESULT>(askParent(window, message, wParam, lParam), MA_ACTIVATE);
    case WM_NCLBUTTONDOWN:
        pressFrame(window, static_cast<int16_t>(wParam), MAKEPOINT(lParam));
        return 0;
    case WM_NCLBUTTONDBLCLK:
        doubleClickFrame(window, static_cast<int16_t>(wParam), MAKEPOINT(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        turnWheel(window, wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 || wParam == VK_F10)
            SendMessage(topLevelOf(window.handle), WM_SYSCOMMAND, wParam == VK_F4 ? SC_CLOSE : SC_KEYMENU);
        return 0;
    case WM_SYSCHAR:
        if (wParam > ' ')
            SendMessage(topLevelOf(window.handle), WM_SYSCOMMAND, SC_KEYMENU, wParam);
        return 0;
    case WM_SYSCOMMAND:
        runSystemCommand(window, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

} // namespace

LRESULT DefWindowProc(HWND handle, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // Holding a share keeps the Window alive while a message handled below destroys it, as
    // WM_CLOSE does.
    const auto window = shareWindow(handle);
    if (!window)
        return 0;

    switch (message) {
    // Zero would stop the window's creation or the end of the session.
    case WM_NCCREATE:
    case WM_QUERYENDSESSION:
        return 1;
    case WM_SETTEXT:
        setText(*window, pointerFrom<const char>(lParam));
        return 1;
    case WM_GETTEXT:
        return wParam ? static_cast<LRESULT>(copyText({pointerFrom<char>(lParam), wParam}, window->text)) : 0;
    case WM_GETTEXTLENGTH:
        return std::ssize(window->text);
    case WM_NCPAINT:
        paintFrame(*window);
        return 0;
    case WM_PAINT: {
        // A minimised window of a class with an icon shows it.
        const PaintContext erasing(handle);
        if (window->has(WS_MINIMIZE))
            DrawIcon(erasing, 0, 0, window->windowClass->description.hIcon);
        return 0;
    }
    case WM_ERASEBKGND:
        return FillRect(handleFrom<HDC>(wParam), clientBounds(*window),
                        window->windowClass->description.hbrBackground);
    case WM_SETREDRAW:
        window->redraws = wParam != 0;
        invalidateScreenViews();
        // Drawing may have been missed while redrawing was off, so the whole client area is
        // marked, background included.
        InvalidateRect(handle, nullptr, true);
        return 0;
    case WM_ACTIVATE:
        // focusTarget prefers the control that last had the focus, so coming back to a window
        // returns to it.
        if (wParam != WA_INACTIVE)
            SetFocus(focusTarget(*window));
        return 0;
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    default:
        return handleInput(*window, message, wParam, lParam);
    }
}
