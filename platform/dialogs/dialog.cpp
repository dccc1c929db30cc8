/*
 * Creates dialogs from their declarations, runs them modally or modelessly, and routes their
 * messages between the dialog's own procedure and default behaviour. Creation lays out and builds
 * the hidden window and its controls, then attaches its state; starting it installs the procedure,
 * sends WM_INITDIALOG and only then shows it. A modal run blocks other windows and loops until the
 * state holds a result or the window is gone. Failure to create shows as -1 from modal calls and
 * as a null window from the others.
 */
#include "platform/dialogs/internal/layout.h"
#include "platform/dialogs/internal/manager.h"

using namespace qv;
using namespace qv::dialogs;

namespace {

constexpr int kCannotCreate = -1;

// Attached to a dialog once its controls exist. Code here takes a window without it as one that
// isn't a usable dialog.
struct DialogState {
    // Null until `start`, so messages sent earlier get the default treatment.
    DLGPROC procedure = nullptr;
    // Empty while the dialog runs. Any integer is a possible result, so no number could stand for
    // "not yet".
    std::optional<int> result;
    bool modal = false;
};

LRESULT actByDefault(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Closing acts as the Cancel button would, so the dialog's procedure decides what happens.
        // If that button is disabled, it only beeps.
        sendCommand(dialog, IDCANCEL);
        return 0;
    case WM_SETFOCUS:
        focusControl(GetNextDlgTabItem(dialog, {}, false));
        return 0;
    case WM_NEXTDLGCTL:
        // A nonzero low word means that wParam is the window to focus; otherwise wParam chooses
        // the previous or the next tab stop. The search starts from the top-level window, so that
        // focus can move out of a pane.
        focusControl(LOWORD(lParam) ? handleFrom<HWND>(wParam)
                                    : GetNextDlgTabItem(topLevelOf(dialog), GetFocus(), wParam != 0));
        return 0;
    case WM_GETFONT:
        return GetStockObject(SYSTEM_FONT).value;
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

LRESULT dialogWindowProcedure(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    if (const auto state = stateOf<DialogState>(dialog); state && state->procedure) {
        // Cleared before each call, so that a procedure which answers true without setting a
        // result doesn't return one left from an earlier message.
        SetWindowLong(dialog, DWL_MSGRESULT, 0);
        const LRESULT answer = state->procedure(dialog, message, wParam, lParam);
        // For these two the procedure's answer is itself the value: whether to set the focus, or
        // the brush. For other messages nonzero only means "handled", and the value is read from
        // the window.
        if (message == WM_INITDIALOG || (answer && message == WM_CTLCOLOR))
            return answer;
        if (answer)
            return GetWindowLong(dialog, DWL_MSGRESULT);
    }
    return message == WM_INITDIALOG ? 1 : actByDefault(dialog, message, wParam, lParam);
}

// Registered while static objects are initialized, so the class exists before ordinary code asks
// for a dialog.
const bool classRegistered = [] {
    const WNDCLASS description{.lpfnWndProc = dialogWindowProcedure,
                               .cbWndExtra = DWL_USER + sizeof(intptr_t),
                               .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
                               .lpszClassName = kDialogClass};
    return RegisterClass(&description);
}();

/// In the middle of the owner, as far as the screen allows.
RECT placeOver(HWND owner, int width, int height)
{
    const RECT screen = windowRect(GetDesktopWindow());
    const RECT place = centredIn(IsWindowVisible(owner) ? windowRect(owner) : screen, width, height);
    // The lower bound is applied last, so a dialog larger than the screen keeps its top left
    // corner in view: 700 wide on 640 gives at most -60, then 0.
    return rectAt(std::max(std::min<int>(place.left, screen.right - width), 0),
                  std::max(std::min<int>(place.top, screen.bottom - height), 0), width, height);
}

bool createControl(HWND dialog, const PlacedControl& control, HINSTANCE module)
{
    const auto& [item, rect, style, exStyle] = control;
    const HWND window = CreateWindowEx(exStyle, item->className, item->text, style, rect.left, rect.top,
                                       widthOf(rect), heightOf(rect), dialog, item->id, module);
    SendMessage(window, WM_SETFONT, GetStockObject(SYSTEM_FONT).value);
    return static_cast<bool>(window);
}

/// The window with its controls, still hidden and without its procedure.
HWND createWindows(const ui::Dialog& declaration, HWND owner)
try {
    const HINSTANCE module = moduleAt(&declaration);
    const Layout layout = layOut(declaration, module);
    RECT rect = rectAt(0, 0, layout.size.width, layout.size.height);
    // The layout gives the size of the content; this adds the frame, caption and menu, which moves
    // the left and top below zero. A child is then shifted back to 0, 0, and `createPane` moves it
    // to its place.
    AdjustWindowRect(&rect, declaration.style, declaration.menu.has_value());
    const bool child = declaration.style & WS_CHILD;
    rect = child ? translated(rect, -rect.left, -rect.top)
                 : placeOver(topLevelOf(owner), widthOf(rect), heightOf(rect));

    // Created hidden even if declared visible, so the procedure can fill in the controls before
    // anything appears. The early returns below destroy the window through its owner object.
    OwnedWindow dialog(CreateWindow(kDialogClass, declaration.title, declaration.style & ~WS_VISIBLE,
                                    rect.left, rect.top, widthOf(rect), heightOf(rect),
                                    child ? owner : topLevelOf(owner), {}, module));
    if (!dialog)
        return {};
    if (declaration.menu)
        SetMenu(dialog.get(), LoadMenu(module, *declaration.menu));
    for (const PlacedControl& control : layout.controls) {
        if (!createControl(dialog.get(), control, module))
            return {};
    }
    // Done last, so that messages sent while the controls are created find no state.
    attachState<DialogState>(dialog.get());
    return dialog.take();
} catch (const std::bad_alloc&) {
    return {};
}

/// Answers the dialog unless its procedure has destroyed it.
HWND start(HWND dialog, bool visible, DLGPROC procedure, LPARAM parameter)
try {
    const auto state = stateOf<DialogState>(dialog);
    // Also covers a null window from a failed creation, which callers pass on unchecked.
    if (!state)
        return {};
    state->procedure = procedure;
    // The procedure answers zero if it has set the focus itself, and the focus is then left alone.
    const bool wantsFocus =
        SendMessage(dialog, WM_INITDIALOG, GetNextDlgTabItem(dialog, {}, false).value, parameter);
    // A modal dialog may be ended during WM_INITDIALOG; it then has a result already and never
    // appears.
    if (visible && !state->result) {
        ShowWindow(dialog, SW_SHOW);
        // A pane must not take the focus from the dialog around it.
        if (wantsFocus && !(windowStyle(dialog) & WS_CHILD))
            focusControl(GetNextDlgTabItem(dialog, {}, false));
    }
    return IsWindow(dialog) ? dialog : HWND{};
} catch (const std::bad_alloc&) {
    // Must come before the window is destroyed, because the state is found through it. A modal run
    // then returns -1 instead of 0.
    EndDialog(dialog, kCannotCreate);
    DestroyWindow(dialog);
    return {};
}

} // namespace

int dialogs::runModal(const ui::Dialog& declaration, HWND owner, DLGPROC procedure, LPARAM parameter,
                      std::vector<HWND> blocked)
{
    const OwnedWindow dialog(createWindows(declaration, owner));
    const auto state = stateOf<DialogState>(dialog.get());
    if (!state)
        return kCannotCreate;
    // Set before `start`, so that ending the dialog during WM_INITDIALOG records a result instead
    // of just hiding it.
    state->modal = true;

    // The windows are enabled again before the dialog goes, so that one of them becomes active.
    std::erase_if(blocked, [](HWND window) { return !IsWindow(window) || EnableWindow(window, false); });
    // Declared after `dialog` and so destroyed before it, which gives the order described above.
    const AtScopeEnd unblock([&] {
        for (const HWND window : blocked)
            EnableWindow(window, true);
    });
    const MessageFilter keys(handleDialogKey);
    start(dialog.get(), true, procedure, parameter);
    // If the loop stops without the condition being met, the dialog is still told to cancel, so
    // that its procedure can clean up and set a result.
    if (!runMessageLoop([&] { return state->result || !IsWindow(dialog.get()); }))
        SendMessage(dialog.get(), WM_COMMAND, IDCANCEL);
    // A dialog that was destroyed without a result counts as 0.
    return state->result.value_or(0);
}

void dialogs::sendCommand(HWND dialog, int id)
{
    const HWND button = GetDlgItem(dialog, id);
    // A missing button doesn't stop the command, which is then sent with a null handle. Only a
    // disabled one does.
    if (button && !IsWindowEnabled(button))
        MessageBeep();
    else
        SendMessage(dialog, WM_COMMAND, LOWORD(id), MAKELONG(button.value, BN_CLICKED));
}

int qv::runDialog(const ui::Dialog& declaration, HWND owner, DLGPROC procedure, LPARAM parameter)
try {
    // The owner may be a control or a pane, but the whole window around it has to be blocked.
    owner = topLevelOf(owner ? owner : GetActiveWindow());
    return runModal(declaration, owner, procedure, parameter, {owner});
} catch (const std::bad_alloc&) {
    return kCannotCreate;
}

HWND qv::createDialog(const ui::Dialog& declaration, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    return start(createWindows(declaration, owner), declaration.style & WS_VISIBLE, procedure, parameter);
}

HWND qv::createPane(const ui::Dialog& declaration, HWND dialog, int placeholderId, DLGPROC procedure,
                    LPARAM parameter)
{
    const HWND pane = createWindows(declaration, dialog);
    const HWND placeholder = GetDlgItem(dialog, placeholderId);
    const RECT place = rectInParent(placeholder);
    // Placing the pane just behind its placeholder gives it that position in the Tab order too.
    // Its size stays its own, and the move comes before `start` shows it.
    SetWindowPos(pane, placeholder, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return start(pane, declaration.style & WS_VISIBLE, procedure, parameter);
}

int DialogBoxParam(HINSTANCE module, ResourceId id, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    const auto* declaration = findResource<ui::Dialog>(module, id);
    return declaration ? runDialog(*declaration, owner, procedure, parameter) : kCannotCreate;
}

HWND CreateDialogParam(HINSTANCE module, ResourceId id, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    const auto* declaration = findResource<ui::Dialog>(module, id);
    return declaration ? createDialog(*declaration, owner, procedure, parameter) : HWND{};
}

void EndDialog(HWND dialog, int result)
{
    const auto state = stateOf<DialogState>(dialog);
    // A modal dialog is only marked here; `runModal` notices the result, enables the other windows
    // and destroys it. A modeless one is hidden but still exists, so its owner has to destroy it.
    if (state && state->modal)
        state->result = result;
    else if (state)
        ShowWindow(dialog, SW_HIDE);
}

LRESULT GetDialogBaseUnits()
{
    return MAKELONG(textWidth("0"), fontMetrics().tmHeight);
}
