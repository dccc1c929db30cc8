// The class "EDIT": a line of text that scrolls sideways, or with ES_MULTILINE lines that end in CR LF and
// scroll both ways. Lines never wrap. Positions, lengths and the limit count bytes, a line break two.
#pragma once

#include "platform/kernel/memory.h"
#include "platform/user/messages.h"

inline constexpr uint32_t ES_LEFT = 0x0000;
inline constexpr uint32_t ES_MULTILINE = 0x0004;
inline constexpr uint32_t ES_AUTOVSCROLL = 0x0040; ///< every multi-line edit does
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080; ///< every edit does
inline constexpr uint32_t ES_READONLY = 0x0800;

inline constexpr uint16_t EM_GETSEL = WM_USER;        ///< answers (start, end)
inline constexpr uint16_t EM_SETSEL = WM_USER + 1;    ///< lParam: (anchor, caret); (0, -1) is all
inline constexpr uint16_t EM_GETMODIFY = WM_USER + 8; ///< whether it was edited since its text was set
inline constexpr uint16_t EM_SETMODIFY = WM_USER + 9; ///< wParam: the new flag
inline constexpr uint16_t EM_GETLINECOUNT = WM_USER + 10;
/// wParam: a line from 0, -1 for the caret's; answers where it starts, or -1 when there is no such line.
inline constexpr uint16_t EM_LINEINDEX = WM_USER + 11;
/// wParam: a local block whose text ends at a zero byte or at its end. The edit takes the text, as WM_SETTEXT
/// would but without notifying, and owns the block from then on, freeing the one it had.
inline constexpr uint16_t EM_SETHANDLE = WM_USER + 12;
/// Answers the edit's local block, filled with its text as it is now and a zero byte.
inline constexpr uint16_t EM_GETHANDLE = WM_USER + 13;
/// wParam: a position; answers the length of its line without the CR LF. For -1 it answers the bytes on
/// the lines of the selection that are not selected.
inline constexpr uint16_t EM_LINELENGTH = WM_USER + 17;
inline constexpr uint16_t EM_REPLACESEL = WM_USER + 18; ///< lParam: const char*
/// wParam: a line from 0; lParam: a buffer whose first 16-bit word is its size. Copies the line without
/// its CR LF and without a terminating zero, and answers the bytes copied.
inline constexpr uint16_t EM_GETLINE = WM_USER + 20;
inline constexpr uint16_t EM_LIMITTEXT =
    WM_USER + 21; ///< wParam: the most that can be entered, 0 for no limit
inline constexpr uint16_t EM_CANUNDO = WM_USER + 22;
inline constexpr uint16_t EM_UNDO = WM_USER + 23; ///< a second one undoes the first; also during EN_UPDATE
/// wParam: a position, -1 for the start of the selection; answers its line.
inline constexpr uint16_t EM_LINEFROMCHAR = WM_USER + 25;
inline constexpr uint16_t EM_EMPTYUNDOBUFFER = WM_USER + 29; ///< the next change starts a step of undo
inline constexpr uint16_t EM_GETFIRSTVISIBLELINE = WM_USER + 30;

inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300; ///< after EN_UPDATE; both also follow WM_SETTEXT
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int EN_ERRSPACE = 0x0500; ///< a change needed more memory than there was
inline constexpr int EN_MAXTEXT = 0x0501;
inline constexpr int EN_HSCROLL = 0x0601; ///< scrolled by its bar
inline constexpr int EN_VSCROLL = 0x0602;
