// Tab, the arrows, mnemonics, Enter and Esc.
#include "platform/dialogs/internal/manager.h"
#include "platform/kernel/text.h"

using namespace qv;
using namespace qv::dialogs;

namespace {

using Controls = std::vector<HWND>;

LRESULT codeOf(HWND control)
{
    return SendMessage(control, WM_GETDLGCODE);
}

bool isUsable(HWND control)
{
    return (windowStyle(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

bool isRadio(HWND control)
{
    return hasClass(control, "BUTTON") && (codeOf(control) & DLGC_RADIOBUTTON);
}

Controls usableRadiosBeside(HWND radio)
{
    Controls radios = groupOf(radio);
    std::erase_if(radios, [](HWND other) { return !isUsable(other) || !isRadio(other); });
    return radios;
}

/// Of a set of radio buttons only the checked one is, or else the first.
bool isTabStop(HWND control)
{
    if (!isUsable(control) || !(windowStyle(control) & WS_TABSTOP))
        return false;
    if (!isRadio(control))
        return true;
    const Controls radios = usableRadiosBeside(control);
    const auto checked =
        std::ranges::find_if(radios, [](HWND radio) { return SendMessage(radio, BM_GETCHECK); });
    return control == (checked != radios.end() ? *checked : radios.front());
}

/// A pane, or a control with tab stops of its own, stands for what is in it.
void collectControls(HWND parent, Controls& controls)
{
    for (const HWND child : childrenOf(parent)) {
        const bool composite =
            hasClass(child, kDialogClass) || std::ranges::any_of(childrenOf(child), isTabStop);
        if (composite && isUsable(child))
            collectControls(child, controls);
        else
            controls.push_back(child);
    }
}

Controls controlsOf(HWND dialog)
{
    Controls controls;
    collectControls(dialog, controls);
    return controls;
}

/// The first that fits, going round from the one that is or holds `from`.
template <class Predicate>
HWND nextAmong(Controls controls, HWND from, bool backward, Predicate fits)
{
    if (backward)
        std::ranges::reverse(controls);
    const auto here = std::ranges::find_if(
        controls, [&](HWND control) { return control == from || IsChild(control, from); });
    if (here != controls.end())
        std::rotate(controls.begin(), here + 1, controls.end());
    const auto found = std::ranges::find_if(controls, fits);
    return found != controls.end() ? *found : HWND{};
}

void focusAndClick(HWND control)
{
    focusControl(control);
    if (GetFocus() == control && hasClass(control, "BUTTON"))
        SendMessage(control, BM_CLICK);
}

void moveWithinGroup(HWND control, bool backward)
{
    if (isRadio(control)) {
        focusAndClick(nextAmong(usableRadiosBeside(control), control, backward, isUsable));
        return;
    }
    focusControl(nextAmong(groupOf(control), control, backward, isTabStop));
}

void pressDefault(HWND dialog, HWND focus)
{
    HWND button = focus;
    if (!(codeOf(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        button = nextAmong(controlsOf(dialog), {}, false, [](HWND control) {
            return IsWindowVisible(control) && (codeOf(control) & DLGC_DEFPUSHBUTTON);
        });
    }
    if (!button)
        sendCommand(dialog, IDOK);
    else if (IsWindowEnabled(button))
        notifyParent(button, BN_CLICKED);
    else
        MessageBeep();
}

bool followMnemonic(HWND dialog, HWND focus, uint16_t character)
{
    if (character <= ' ' || character > INT8_MAX)
        return false;
    const Controls controls = controlsOf(dialog);
    const auto bearsIt = [&](HWND control) {
        const bool labelled = hasClass(control, "BUTTON") ||
                              (hasClass(control, "STATIC") && !(windowStyle(control) & SS_NOPREFIX));
        return labelled && isUsable(control) &&
               mnemonicOf(GetWindowText(control)) == upperCase(static_cast<char>(character));
    };
    const HWND found = nextAmong(controls, focus, false, bearsIt);
    if (!found)
        return false;
    if (codeOf(found) & DLGC_STATIC)
        focusControl(nextAmong(controls, found, false, isTabStop));
    else if (std::ranges::count_if(controls, bearsIt) > 1)
        focusControl(found);
    else
        focusAndClick(found);
    return true;
}

bool pressKey(HWND dialog, HWND focus, uint16_t key, LRESULT wanted)
{
    if (key == VK_TAB && !(wanted & DLGC_WANTTAB) && !isKeyDown(VK_CONTROL))
        focusControl(GetNextDlgTabItem(dialog, focus, isKeyDown(VK_SHIFT)));
    else if (key >= VK_LEFT && key <= VK_DOWN && !(wanted & DLGC_WANTARROWS) && focus != dialog)
        moveWithinGroup(focus, key == VK_LEFT || key == VK_UP);
    else if (key == VK_RETURN)
        pressDefault(dialog, focus);
    else if (key == VK_ESCAPE)
        sendCommand(dialog, IDCANCEL);
    else
        return false;
    return true;
}

bool consumeKey(HWND dialog, MSG& message)
{
    const uint16_t kind = message.message;
    if ((kind != WM_KEYDOWN && kind != WM_CHAR && kind != WM_SYSCHAR) || !IsWindowEnabled(dialog))
        return false;
    const LRESULT wanted = SendMessage(message.hwnd, WM_GETDLGCODE, message.wParam, toParam(&message));
    if (kind != WM_SYSCHAR && (wanted & DLGC_WANTALLKEYS))
        return false;
    if (kind == WM_KEYDOWN)
        return pressKey(dialog, message.hwnd, message.wParam, wanted);
    return (kind == WM_SYSCHAR || !(wanted & DLGC_WANTCHARS)) &&
           followMnemonic(dialog, message.hwnd, message.wParam);
}

} // namespace

void dialogs::focusControl(HWND control)
{
    if (!control)
        return;
    SetFocus(control);
    if (const HWND focus = GetFocus();
        (focus == control || IsChild(control, focus)) && hasClass(focus, "EDIT"))
        SendMessage(focus, EM_SETSEL, 0, MAKELONG(0, -1));
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous)
{
    return nextAmong(controlsOf(dialog), control, previous, isTabStop);
}

bool IsDialogMessage(HWND dialog, MSG* message)
{
    if (!IsWindow(dialog) || (message->hwnd != dialog && !IsChild(dialog, message->hwnd)))
        return false;
    if (!consumeKey(dialog, *message)) {
        TranslateMessage(message);
        DispatchMessage(message);
    }
    return true;
}

bool qv::handleDialogKey(MSG& message)
{
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST)
        return false;
    HWND outermost;
    for (HWND window = message.hwnd; window;
         window = windowStyle(window) & WS_CHILD ? GetParent(window) : HWND{}) {
        if (hasClass(window, kDialogClass))
            outermost = window;
    }
    return outermost && consumeKey(outermost, message);
}
