/*
 * Joins the windows to a console, which may be the display loaded from the backend module.
 * attachConsole switches consoles and clears the input, queue and clipboard state left from the
 * last one. A new size from outside is only noted by feedResize and takes effect when applyResize
 * runs. setMainWindow and resizeDesktop make the main window fill the desktop.
 */
#include "platform/gdi/screen.h"
#include "platform/kernel/clock.h"
#include "platform/user/internal/events.h"
#include "platform/user/internal/exposure.h"
#include "platform/user/internal/frame.h"

using namespace qv;
using namespace qv::user;

namespace {

Console* attached = nullptr;
HWND theMainWindow;
std::optional<SIZE> requestedSize;

/// The display, which is ours to delete, and the module that holds its code.
Console* display = nullptr;
HINSTANCE backend;

/// Leaves enough of the caption on the screen to drag the window by.
RECT withinReach(const RECT& rect, const RECT& screen)
{
    // On a screen 800 wide, a window 300 wide at 700 moves left to 500. One wider than the screen
    // gets a left edge of at most 0. Windows move left or up here, never right or down.
    const int left = std::min<int>(rect.left, std::max(screen.right - widthOf(rect), 0));
    const int top = std::min<int>(rect.top, std::max(screen.bottom - 2 * kCaptionHeight, 0));
    return translated(rect, left - rect.left, top - rect.top);
}

} // namespace

namespace qv::user {

Console* console()
{
    return attached;
}

void pollConsole()
{
    if (attached)
        attached->poll();
}

HWND mainWindow()
{
    // The handle may outlive its window, so it is checked at each use.
    return IsWindow(theMainWindow) ? theMainWindow : HWND{};
}

void applyResize()
{
    if (const std::optional<SIZE> size = std::exchange(requestedSize, std::nullopt))
        resizeDesktop(size->width, size->height);
}

} // namespace qv::user

namespace qv {

std::optional<std::string> openDisplay()
{
    if (display)
        return std::nullopt;
    Library library(LoadLibrary("backend"));
    const auto open = findExport<OpenConsole>(library.get(), "OPENCONSOLE");
    if (!open)
        return "the display library, backend.so, or SDL2 cannot be loaded";

    std::string reason;
    display = open(&reason);
    if (!display)
        return reason;
    // Takes the module out of library, which would otherwise unload the display's code on return.
    backend = library.take();
    attachConsole(display);
    return std::nullopt;
}

void closeDisplay()
{
    if (attached == display)
        attachConsole(nullptr);
    // Deleted before the module is freed, as the display's destructor is code in that module.
    delete std::exchange(display, nullptr);
    FreeLibrary(std::exchange(backend, {}));
}

void attachConsole(Console* console)
{
    // Detached first, so that the resets below run with no console.
    attached = nullptr;
    resetInput();
    resetPointer();
    resetQueue();
    resetClipboard();
    requestedSize.reset();

    attached = console;
    setPollHook(console ? pollConsole : nullptr);
    if (console) {
        console->setTitle(GetWindowText(mainWindow()));
        expose(desktop(), desktop().rect);
    }
}

void setMainWindow(HWND handle)
{
    const auto window = shareWindow(handle);
    if (!window || window->has(WS_CHILD))
        return;
    theMainWindow = handle;
    window->setStyle(WS_MINIMIZE | WS_MAXIMIZE, false);
    if (attached)
        attached->setTitle(window->text);
    raise(*window);
    place(*window, desktop().rect);
}

void resizeDesktop(int width, int height)
{
    resizeScreen(makeSize(std::max(width, 1), std::max(height, 1)));
    invalidateScreenViews();
    const RECT screen = desktop().rect;
    for (const HWND handle : childrenOf(GetDesktopWindow())) {
        if (const auto window = shareWindow(handle)) {
            const bool fills = handle == mainWindow() || window->has(WS_MAXIMIZE);
            place(*window, fills ? screen : withinReach(window->rect, screen));
        }
    }
    expose(desktop(), screen);
}

void feedResize(int width, int height)
{
    // Only the latest size is kept, so several before applyResize become one.
    requestedSize = makeSize(width, height);
    noteQueueChange();
}

void feedCloseRequest()
{
    const HWND window = mainWindow() ? mainWindow() : GetActiveWindow();
    // A disabled window, such as one behind a modal dialog, is not asked to close; the user hears
    // a beep instead.
    if (IsWindowEnabled(window))
        PostMessage(window, WM_CLOSE);
    else
        MessageBeep();
}

} // namespace qv

void MessageBeep(int /*kind*/)
{
    if (attached)
        attached->beep();
}
