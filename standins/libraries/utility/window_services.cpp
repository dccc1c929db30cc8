#include "common/utility.h"
#include "platform/controls/combo_box.h"
#include "platform/user/user.h"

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
