// The class "LISTBOX". In its messages wParam is an index, -1 for none or for the end, and lParam a text,
// unless stated otherwise. A bad index is answered with LB_ERR. Messages send no notifications.
#pragma once

#include "platform/user/messages.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr uint32_t LBS_NOTIFY = 0x0001;
inline constexpr uint32_t LBS_SORT = 0x0002;        ///< ignoring case
inline constexpr uint32_t LBS_MULTIPLESEL = 0x0008; ///< a click toggles
/// The parent draws the items, all as high as it answers to WM_MEASUREITEM (see controls.h). Without
/// LBS_HASSTRINGS an item is only its data: the lParam of LB_ADDSTRING or LB_INSERTSTRING, kept in order.
inline constexpr uint32_t LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr uint32_t LBS_HASSTRINGS = 0x0040;
inline constexpr uint32_t LBS_EXTENDEDSEL = 0x0800; ///< Shift or a drag extends, Ctrl toggles

inline constexpr int LB_ERR = -1;

inline constexpr uint16_t LB_ADDSTRING = WM_USER + 1; ///< answers the index, as inserting does
inline constexpr uint16_t LB_INSERTSTRING = WM_USER + 2;
inline constexpr uint16_t LB_DELETESTRING = WM_USER + 3;
inline constexpr uint16_t LB_RESETCONTENT = WM_USER + 5;
inline constexpr uint16_t LB_SETSEL = WM_USER + 6; ///< wParam: selected; lParam: index, -1 for all
inline constexpr uint16_t LB_SETCURSEL = WM_USER + 7;
inline constexpr uint16_t LB_GETSEL = WM_USER + 8;
inline constexpr uint16_t LB_GETCURSEL = WM_USER + 9;
inline constexpr uint16_t LB_GETTEXT = WM_USER + 10; ///< lParam: a buffer that is long enough
inline constexpr uint16_t LB_GETTEXTLEN = WM_USER + 11;
inline constexpr uint16_t LB_GETCOUNT = WM_USER + 12;
inline constexpr uint16_t LB_SELECTSTRING = WM_USER + 13; ///< finds and selects
inline constexpr uint16_t LB_DIR = WM_USER + 14; ///< wParam: DDL_ flags; lParam: a path with a pattern
inline constexpr uint16_t LB_GETTOPINDEX = WM_USER + 15;
inline constexpr uint16_t LB_FINDSTRING = WM_USER + 16; ///< the next after wParam that begins so, in any case
inline constexpr uint16_t LB_GETSELCOUNT = WM_USER + 17;
inline constexpr uint16_t LB_GETSELITEMS = WM_USER + 18; ///< wParam: room; lParam: int16_t*
inline constexpr uint16_t LB_SETTOPINDEX = WM_USER + 24;
inline constexpr uint16_t LB_GETITEMRECT = WM_USER + 25; ///< lParam: RECT*
inline constexpr uint16_t LB_GETITEMDATA = WM_USER + 26;
inline constexpr uint16_t LB_SETITEMDATA = WM_USER + 27; ///< lParam: any value
/// The item that the keyboard is on, which among several selected ones is not always selected.
inline constexpr uint16_t LB_SETCARETINDEX = WM_USER + 31;
inline constexpr uint16_t LB_GETCARETINDEX = WM_USER + 32;
inline constexpr uint16_t LB_FINDSTRINGEXACT = WM_USER + 35;

inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;

inline constexpr uint16_t DDL_READWRITE = 0x0000; ///< the files that fit the pattern, read-only ones too
inline constexpr uint16_t DDL_HIDDEN = 0x0002;    ///< also those whose names begin with a dot
inline constexpr uint16_t DDL_SYSTEM = 0x0004;
inline constexpr uint16_t DDL_DIRECTORY = 0x0010; ///< also every subdirectory as "[name]", and "[..]"
inline constexpr uint16_t DDL_DRIVES = 0x4000;    ///< also every drive, as "[-c-]" (see drive.h)
inline constexpr uint16_t DDL_EXCLUSIVE = 0x8000; ///< no files

/// Refills a list as LB_DIR does, from a directory or a path with a pattern, shows the directory in the
/// static control `pathId`, and makes it the current directory. False, changing nothing, when there is no
/// such directory.
QV_PLATFORM bool DlgDirList(HWND parent, std::string_view path, int listId, int pathId, uint16_t flags);
/// The chosen entry of such a list: a file's name, "name\" for a directory or "c:" for a drive; empty for
/// none.
QV_PLATFORM std::string DlgDirSelect(HWND parent, int listId);

namespace qv {

QV_PLATFORM int listRowHeight();

/// These three take a list box or a combo box. Adding answers the index.
QV_PLATFORM int addListItem(HWND list, std::string_view text, intptr_t data = 0);
QV_PLATFORM std::vector<std::string> listItems(HWND list);
/// Empty when nothing is selected.
QV_PLATFORM std::string selectedListItem(HWND list);

} // namespace qv
