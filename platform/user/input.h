// Who gets the keyboard and the mouse, and what state they are in.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/user/messages.h"

/// Letters and digits are their upper-case characters.
inline constexpr uint16_t VK_LBUTTON = 0x01;
inline constexpr uint16_t VK_RBUTTON = 0x02;
inline constexpr uint16_t VK_MBUTTON = 0x04;
inline constexpr uint16_t VK_BACK = 0x08;
inline constexpr uint16_t VK_TAB = 0x09;
inline constexpr uint16_t VK_RETURN = 0x0D;
inline constexpr uint16_t VK_SHIFT = 0x10;
inline constexpr uint16_t VK_CONTROL = 0x11;
inline constexpr uint16_t VK_MENU = 0x12; ///< Alt
inline constexpr uint16_t VK_PAUSE = 0x13;
inline constexpr uint16_t VK_ESCAPE = 0x1B;
inline constexpr uint16_t VK_SPACE = 0x20;
inline constexpr uint16_t VK_PRIOR = 0x21;
inline constexpr uint16_t VK_NEXT = 0x22;
inline constexpr uint16_t VK_END = 0x23;
inline constexpr uint16_t VK_HOME = 0x24;
inline constexpr uint16_t VK_LEFT = 0x25;
inline constexpr uint16_t VK_UP = 0x26;
inline constexpr uint16_t VK_RIGHT = 0x27;
inline constexpr uint16_t VK_DOWN = 0x28;
inline constexpr uint16_t VK_SNAPSHOT = 0x2C;
inline constexpr uint16_t VK_INSERT = 0x2D;
inline constexpr uint16_t VK_DELETE = 0x2E;
inline constexpr uint16_t VK_ADD = 0x6B;      ///< any key with a plus on it
inline constexpr uint16_t VK_SUBTRACT = 0x6D; ///< any key with a minus on it
inline constexpr uint16_t VK_F1 = 0x70;
inline constexpr uint16_t VK_F2 = 0x71;
inline constexpr uint16_t VK_F3 = 0x72;
inline constexpr uint16_t VK_F4 = 0x73;
inline constexpr uint16_t VK_F5 = 0x74;
inline constexpr uint16_t VK_F6 = 0x75;
inline constexpr uint16_t VK_F7 = 0x76;
inline constexpr uint16_t VK_F8 = 0x77;
inline constexpr uint16_t VK_F9 = 0x78;
inline constexpr uint16_t VK_F10 = 0x79;
inline constexpr uint16_t VK_F11 = 0x7A;
inline constexpr uint16_t VK_F12 = 0x7B;
inline constexpr uint16_t VK_CHARACTER = 0xE7; ///< any other key that types something

/// The top-level window in which the user works. Setting answers the previous one, as it does below.
QV_PLATFORM HWND GetActiveWindow();
QV_PLATFORM HWND SetActiveWindow(HWND window);

/// Giving a window the focus activates its top-level window. A disabled window is refused. On activation
/// `DefWindowProc` returns the focus to the child that had it last.
QV_PLATFORM HWND GetFocus();
QV_PLATFORM HWND SetFocus(HWND window);

/// The window with the capture gets all mouse messages, as client messages.
QV_PLATFORM HWND GetCapture();
QV_PLATFORM HWND SetCapture(HWND window);
QV_PLATFORM void ReleaseCapture();

/// While disabled, the keyboard and the mouse reach no queue: what they send is lost. Answers the previous
/// state.
QV_PLATFORM bool EnableHardwareInput(bool enable);

/// Negative when the key or button was down as of the message being handled.
QV_PLATFORM int16_t GetKeyState(int key);
/// Negative when it is down now; bit 0 is set when the key was pressed since the last time it was asked
/// about, so that a quick press between two looks is not lost. This polls, so a loop may wait on it.
QV_PLATFORM int16_t GetAsyncKeyState(int key);

/// On the screen. Asking polls.
QV_PLATFORM void GetCursorPos(POINT* point);
QV_PLATFORM void SetCursorPos(int x, int y);
/// Confines the pointer to a rectangle of the screen; null frees it.
QV_PLATFORM void ClipCursor(const RECT* rect);
QV_PLATFORM void GetClipCursor(RECT* rect);

QV_PLATFORM HCURSOR GetCursor();
QV_PLATFORM HCURSOR SetCursor(HCURSOR cursor);
/// Counts up or down and answers the count; the pointer shows while that is not negative.
QV_PLATFORM int ShowCursor(bool show);
/// The display driver's entry for code that paints straight onto the screen: 0 before, 1 after. The
/// pointer stays off the screen in between; an end without a start changes nothing.
QV_PLATFORM void DisplayCursorExclusion(int16_t phase);

QV_PLATFORM void MessageBeep(int kind = 0);

namespace qv {

/// Hides the pointer until the end of the scope.
class [[nodiscard]] HiddenCursor {
public:
    HiddenCursor() { ShowCursor(false); }
    ~HiddenCursor() { ShowCursor(true); }
    HiddenCursor(const HiddenCursor&) = delete;
    HiddenCursor& operator=(const HiddenCursor&) = delete;
};

inline bool isKeyDown(int key)
{
    return GetKeyState(key) < 0;
}

/// Shows the wait cursor for a scope.
class [[nodiscard]] WaitCursor {
public:
    WaitCursor() = default;
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_ = SetCursor(LoadCursor({}, IDC_WAIT));
};

} // namespace qv
