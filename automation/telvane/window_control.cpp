// The functions that drive the host's main window and its image windows.
#include "automation/telvane/host_call.h"
#include "automation/telvane/registration.h"
#include "automation/telvane/telvane.h"
#include "common/host.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "platform/user/theme.h"

namespace qv::telvane {
namespace {

// Each value travels as the wParam of WM_COMMAND, so it has to match the identifier the host's own
// menu uses.
enum HostMenuCommand : uint16_t {
    kExit = 111,
    kTile = 601,
    kCascade = 602,
    kCloseAll = 604,
    kNextWindow = 657,
    kArrangeIcons = 658,
    kPreviousWindow = 659,
    kHideOrShow = 660,
};

HWND host()
{
    return registration().host;
}

int32_t menuCommand(uint16_t command)
{
    hostCall(host(), WM_COMMAND, command, 0);
    return 0;
}

// Without a window nothing is sent and the answer is still 0, so a call on the active image window
// succeeds when no image is open.
int32_t systemCommand(HWND window, uint16_t command)
{
    if (window)
        hostCall(window, WM_SYSCOMMAND, command, 0);
    return 0;
}

/// Service requests about windows go straight to the host, from whatever task.
HWND askForWindow(HostService service, LPARAM value)
{
    return handleFrom<HWND>(SendMessage(host(), WM_HOSTSERVICE, service, value));
}

HWND activeImageWindow()
{
    return askForWindow(SVC_GETACTIVEWINDOW, 0);
}

HWND imageWindow(int16_t number)
{
    return askForWindow(SVC_NUMBERWINDOW, number);
}

// SWP_NOSIZE makes the two zero sizes ignored and SWP_NOZORDER the empty window before them.
// `resize` does the reverse with SWP_NOMOVE, so neither call disturbs what the other sets.
int32_t place(HWND window, int x, int y)
{
    if (window)
        SetWindowPos(window, {}, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

int32_t resize(HWND window, int width, int height)
{
    if (window)
        SetWindowPos(window, {}, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// Judges by size alone: the window must exceed the screen by more than 10 pixels in both
// directions. On a 1024 x 768 screen, 1035 x 779 counts as hidden, but 1034 x 779 does not.
bool isHidden()
{
    const RECT bounds = windowRect(host());
    return bounds.right - bounds.left > GetSystemMetrics(SM_CXSCREEN) + 10 &&
           bounds.bottom - bounds.top > GetSystemMetrics(SM_CYSCREEN) + 10;
}

} // namespace
} // namespace qv::telvane

using namespace qv;
using namespace qv::telvane;

// `how` indexes the table: 0 cascades, 1 tiles, 2 arranges icons. From 3 on nothing is sent, yet
// the answer is 0; -1 is kept for a missing registration.
int32_t QVAPPARRANGE(uint16_t how)
{
    if (!isRegistered())
        return -1;
    constexpr HostMenuCommand kArrangements[] = {kCascade, kTile, kArrangeIcons};
    return how < std::size(kArrangements) ? menuCommand(kArrangements[how]) : 0;
}

int32_t QVAPPCLOSEALL()
{
    return isRegistered() ? menuCommand(kCloseAll) : -1;
}

int32_t QVAPPEXIT()
{
    if (!isRegistered())
        return -1;
    // Posting returns before the host acts on the command, so the caller has its answer before the
    // exit begins.
    PostMessage(host(), WM_COMMAND, kExit, 0);
    return 0;
}

int32_t QVAPPMAXIMIZE()
{
    return isRegistered() ? systemCommand(host(), SC_MAXIMIZE) : -1;
}

int32_t QVAPPMINIMIZE()
{
    return isRegistered() ? systemCommand(host(), SC_MINIMIZE) : -1;
}

int32_t QVAPPRESTORE()
{
    return isRegistered() ? systemCommand(host(), SC_RESTORE) : -1;
}

int32_t QVAPPMOVE(int16_t x, int16_t y)
{
    return isRegistered() ? place(host(), x, y) : -1;
}

int32_t QVAPPSIZE(int16_t width, int16_t height)
{
    return isRegistered() ? resize(host(), width, height) : -1;
}

// The same menu command serves both directions, so it is sent only when the wanted state differs
// from the present one. Hiding an already hidden host sends nothing and answers 0.
int32_t QVAPPHIDE(uint16_t hide)
{
    if (!isRegistered())
        return -1;
    return (hide != 0) != isHidden() ? menuCommand(kHideOrShow) : 0;
}

// -1 and -2 step to the next and previous window through the menu; other numbers are looked up by
// the host. A number without a window changes nothing and still answers 0.
int32_t QVAPPSELECTDOC(int16_t number)
{
    if (!isRegistered())
        return -1;
    if (number == -1)
        return menuCommand(kNextWindow);
    if (number == -2)
        return menuCommand(kPreviousWindow);
    if (const HWND window = imageWindow(number))
        SetFocus(window);
    return 0;
}

int32_t QVAPPUPDATEDOC(int16_t number)
{
    if (!isRegistered())
        return -1;
    // Here -3 stands for the active image window; -1 and -2 have no special branch as they do in
    // `QVAPPSELECTDOC`.
    if (const HWND window = number == -3 ? activeImageWindow() : imageWindow(number)) {
        // The last argument leaves the background unerased before the repaint.
        InvalidateRect(window, nullptr, false);
        // Paints at once instead of waiting for the message loop to reach WM_PAINT.
        UpdateWindow(window);
    }
    return 0;
}

int32_t QVDOCCLOSE()
{
    if (!isRegistered())
        return -1;
    if (const HWND window = activeImageWindow())
        hostCall(window, WM_CLOSE, 0, 0);
    return 0;
}

int32_t QVDOCMAXIMIZE()
{
    return isRegistered() ? systemCommand(activeImageWindow(), SC_MAXIMIZE) : -1;
}

int32_t QVDOCMINIMIZE()
{
    return isRegistered() ? systemCommand(activeImageWindow(), SC_MINIMIZE) : -1;
}

int32_t QVDOCRESTORE()
{
    return isRegistered() ? systemCommand(activeImageWindow(), SC_RESTORE) : -1;
}

int32_t QVDOCMOVE(int16_t x, int16_t y)
{
    return isRegistered() ? place(activeImageWindow(), x, y) : -1;
}

int32_t QVDOCSIZE(int16_t width, int16_t height)
{
    return isRegistered() ? resize(activeImageWindow(), width, height) : -1;
}
