// The class "EDIT": one line of text, which scrolls sideways. Positions and the limit count bytes.
#pragma once

#include "platform/user/messages.h"

inline constexpr uint32_t ES_LEFT = 0x0000;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080; ///< every edit does
inline constexpr uint32_t ES_READONLY = 0x0800;

inline constexpr uint16_t EM_GETSEL = WM_USER;          ///< answers (start, end)
inline constexpr uint16_t EM_SETSEL = WM_USER + 1;      ///< lParam: (anchor, caret); (0, -1) is all
inline constexpr uint16_t EM_GETMODIFY = WM_USER + 8;   ///< whether it was edited since its text was set
inline constexpr uint16_t EM_REPLACESEL = WM_USER + 18; ///< lParam: const char*
inline constexpr uint16_t EM_LIMITTEXT =
    WM_USER + 21; ///< wParam: the most that can be entered, 0 for no limit
inline constexpr uint16_t EM_CANUNDO = WM_USER + 22;
inline constexpr uint16_t EM_UNDO = WM_USER + 23; ///< a second one undoes the first

inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300; ///< after EN_UPDATE; both also follow WM_SETTEXT
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int EN_MAXTEXT = 0x0501;
