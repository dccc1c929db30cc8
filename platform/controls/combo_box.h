// The class "COMBOBOX": a choice from a list that drops down. It is always `fieldHeight` high, the list
// sizes itself to its items, and its window text is the chosen item. Its messages are those of a list box.
#pragma once

#include "platform/user/messages.h"

inline constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
inline constexpr uint32_t CBS_SORT = 0x0100;

inline constexpr int CB_ERR = -1;

inline constexpr uint16_t CB_ADDSTRING = WM_USER + 3;
inline constexpr uint16_t CB_DELETESTRING = WM_USER + 4;
inline constexpr uint16_t CB_GETCOUNT = WM_USER + 6;
inline constexpr uint16_t CB_GETCURSEL = WM_USER + 7;
inline constexpr uint16_t CB_GETLBTEXT = WM_USER + 8;
inline constexpr uint16_t CB_GETLBTEXTLEN = WM_USER + 9;
inline constexpr uint16_t CB_INSERTSTRING = WM_USER + 10;
inline constexpr uint16_t CB_RESETCONTENT = WM_USER + 11;
inline constexpr uint16_t CB_FINDSTRING = WM_USER + 12;
inline constexpr uint16_t CB_SELECTSTRING = WM_USER + 13;
inline constexpr uint16_t CB_SETCURSEL = WM_USER + 14;
inline constexpr uint16_t CB_SHOWDROPDOWN = WM_USER + 15; ///< wParam: show
inline constexpr uint16_t CB_GETITEMDATA = WM_USER + 16;
inline constexpr uint16_t CB_SETITEMDATA = WM_USER + 17;
inline constexpr uint16_t CB_GETDROPPEDSTATE = WM_USER + 23; ///< answers the open list's window, or 0
inline constexpr uint16_t CB_FINDSTRINGEXACT = WM_USER + 24;

inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DROPDOWN = 7;
