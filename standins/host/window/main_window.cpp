#include "standins/host/window/main_window.h"

#include "platform/dialogs/dialogs.h"
#include "platform/kernel/text.h"
#include "platform/user/console.h"
#include "platform/user/mdi.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/protocol/services.h"
#include "standins/host/script/dispatch.h"
#include "standins/host/window/commands.h"
#include "standins/host/window/menu_bar.h"
#include "standins/host/window/recent_files.h"
#include "standins/host/window/tool_bar.h"

namespace qv::host {
namespace {

constexpr const char* kClassName = "QvMainWindow";
/// Extensions park a word at offset 2 while their dialogs run; the host never touches these bytes.
constexpr int16_t kExtensionWords = 4;

void layOut(HWND frame)
{
    const RECT client = clientRect(frame);
    const int barHeight = toolBarHeight(client.right);
    const int statusTop = std::max(barHeight, client.bottom - StatusLine::kHeight);
    MoveWindow(app().status.toolBar, 0, 0, client.right, barHeight);
    MoveWindow(app().workspace.client, 0, barHeight, client.right, statusTop - barHeight);
    MoveWindow(app().status.window, 0, statusTop, client.right, StatusLine::kHeight);
}

void forwardEnabling(HWND frame, WPARAM enabled)
{
    for (const ClientStage stage : {STAGE_BEFORE, STAGE_AFTER})
        app().clients.forward(frame, stage, WM_ENABLE, enabled, 0);
}

bool isBeingEdited(HWND control)
{
    return SendMessage(control, WM_GETDLGCODE) & DLGC_WANTALLKEYS;
}

void showHintFor(WPARAM item, LPARAM flags)
{
    const Command* command = LOWORD(flags) & MF_POPUP ? nullptr : commandWithId(item);
    app().status.showHint(command ? command->hint : "");
}

/// The player looks for failures itself, and knows the line to blame.
void showHiddenFailure()
{
    if (!app().player.isPlaying())
        attempt(checkForHiddenFailure);
}

std::optional<LRESULT> handleExtensionMessage(uint16_t message, WPARAM wParam, LPARAM lParam)
{
    const auto text = [lParam] { return textOrEmpty(pointerFrom<const char>(lParam)); };
    switch (message) {
    case WM_HOSTSERVICE:
        return serve(static_cast<HostService>(wParam), lParam);
    case WM_HOSTRECORDMACRO:
        app().recorder.addFromExtension(text());
        return 0;
    case WM_HOSTCOMMAND:
        return runHostCommand(wParam, lParam);
    case WM_HOSTINTERACTIVE:
        if (wParam == kEndInteractiveStep)
            app().player.endStep();
        else
            app().player.waitForStep(text());
        return 0;
    case WM_OPERATIONDONE:
        app().recorder.operationEnded();
        showHiddenFailure();
        return 0;
    default:
        return std::nullopt;
    }
}

LRESULT handleMessage(HWND frame, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (const std::optional<LRESULT> result = handleExtensionMessage(message, wParam, lParam))
        return *result;

    switch (message) {
    case WM_SIZE:
        layOut(frame);
        return 0;
    case WM_ENABLE:
        forwardEnabling(frame, wParam);
        break;
    case WM_INITMENUPOPUP:
        updateMenuBar(GetMenu(frame));
        break;
    case WM_MENUSELECT:
        showHintFor(wParam, lParam);
        break;
    case WM_CLOSE:
        runCommand(*commandWithId(kExit));
        return 0;
    case WM_COMMAND:
        if (const Command* command = commandWithId(wParam)) {
            runCommand(*command);
            return 0;
        }
        if (wParam > kRecentFile && wParam <= kRecentFile + kRecentFiles) {
            attempt([wParam] { openRecentFile(static_cast<int>(wParam - kRecentFile)); });
            return 0;
        }
        break;
    default:
        break;
    }
    return DefFrameProc(frame, app().workspace.client, message, wParam, lParam);
}

LRESULT mainWindowProc(HWND frame, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && wParam == ID_HOSTCALLBEGIN) {
        const auto* call = pointerFrom<const HostCallExchange>(lParam);
        return call && app().outsideCalls.begin(*call) ? kHostCallNoted : 0;
    }
    const auto call = app().outsideCalls.take(message, wParam, inPostedMessage());
    const LRESULT result = handleMessage(frame, message, wParam, lParam);
    if (call)
        app().outsideCalls.finish(*call, result);
    return result;
}

} // namespace

void createMainWindow()
{
    const WNDCLASS description{
        .lpfnWndProc = mainWindowProc, .cbWndExtra = kExtensionWords, .lpszClassName = kClassName};
    RegisterClass(&description);

    const HMENU menu = createMenuBar();
    const HWND frame = app().frame =
        CreateWindow(kClassName, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 0, {}, menu, {});
    CLIENTCREATESTRUCT documentList{GetSubMenu(menu, GetMenuItemCount(menu) - 1), kFirstDocument};
    app().workspace.client = CreateWindow("MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0,
                                          0, frame, 0, {}, &documentList);
    if (!app().workspace.client)
        throw std::bad_alloc();
    app().status.toolBar = createToolBar(frame);
    app().status.createWindow(frame);

    setMainWindow(frame);
    ShowWindow(frame, SW_SHOW);
}

bool handleKeys(MSG& message)
{
    const bool escape = message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
    if (escape && app().floating.discard())
        return true;
    if (escape && app().player.isPlaying()) {
        app().player.stop();
        return true;
    }
    // The extensions' dialogs have no shortcuts of their own, so Undo and the like work from there too.
    if (message.message == WM_KEYDOWN && !isBeingEdited(message.hwnd) && handleShortcut(message))
        return true;
    return IsDialogMessage(app().activeDialog, &message) || handleDialogKey(message) ||
           TranslateMDISysAccel(app().workspace.client, &message);
}

} // namespace qv::host

namespace qv::host {
namespace {

constexpr int kHiddenMargin = 11;

/// Where the frame goes for the images to fill the screen: its edges, tool bar and status line outside. The
/// frame's own edges are measured, since a frame that fills the desktop may have no caption to draw.
RECT hiddenFrameRect()
{
    const HWND frame = app().frame;
    const RECT outer = windowRect(frame);
    const RECT inner = clientRect(frame);
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    const int left = origin.x - outer.left;
    const int top = origin.y - outer.top;
    const int right = widthOf(outer) - widthOf(inner) - left;
    const int bottom = heightOf(outer) - heightOf(inner) - top;

    const int barHeight = toolBarHeight(GetSystemMetrics(SM_CXSCREEN));
    RECT rect{clampToShort(-left), clampToShort(-barHeight - top),
              clampToShort(GetSystemMetrics(SM_CXSCREEN) + right),
              clampToShort(GetSystemMetrics(SM_CYSCREEN) + StatusLine::kHeight + bottom)};
    // Outside programs look for a frame this much wider than the screen; the images keep its left edge.
    const int wider = std::max(0, kHiddenMargin - (widthOf(rect) - GetSystemMetrics(SM_CXSCREEN)));
    rect.right = clampToShort(rect.right + wider);
    return rect;
}

} // namespace

void toggleFrameHidden()
{
    std::optional<RECT>& shown = app().frameBeforeHiding;
    const RECT place = shown ? *shown : hiddenFrameRect();
    shown = shown ? std::nullopt : std::optional(windowRect(app().frame));
    MoveWindow(app().frame, place.left, place.top, widthOf(place), heightOf(place));
}

bool isFrameHidden()
{
    return app().frameBeforeHiding.has_value();
}

} // namespace qv::host
