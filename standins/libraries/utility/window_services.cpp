/*
 * Window helpers that keep no state: the busy pair hands the earlier cursor to the caller as a
 * token, which must come back to restore it.
 */
#include "common/utility.h"
#include "platform/controls/combo_box.h"
#include "platform/user/user.h"

#include <algorithm>

uint16_t UTLBEGINBUSY()
{
    return SetCursor(LoadCursor({}, IDC_WAIT)).value;
}

void UTLENDBUSY(uint16_t token)
{
    SetCursor(HCURSOR{token});
}

void UTLCOMBOSETUP(HWND comboBox)
{
    if (SendMessage(comboBox, CB_GETCURSEL) == CB_ERR)
        SendMessage(comboBox, CB_SETCURSEL, 0);
}

void UTLCENTERDIALOG(HWND dialog)
{
    const HWND owner = GetParent(dialog);
    const RECT screen = qv::windowRect(GetDesktopWindow());
    const RECT own = qv::windowRect(dialog);
    const int width = qv::widthOf(own), height = qv::heightOf(own);
    const RECT centred = qv::centredIn(owner ? qv::windowRect(owner) : screen, width, height);
    const auto within = [](int start, int low, int high) {
        // std::clamp needs low <= high. A dialog larger than the screen therefore starts at the
        // left or top edge.
        return std::clamp(start, low, std::max(low, high));
    };
    POINT place{qv::clampToShort(within(centred.left, screen.left, screen.right - width)),
                qv::clampToShort(within(centred.top, screen.top, screen.bottom - height))};
    // A child window is placed relative to its parent's client area, the others in screen
    // coordinates.
    if (qv::windowStyle(dialog) & WS_CHILD)
        ScreenToClient(owner, &place);
    SetWindowPos(dialog, {}, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
