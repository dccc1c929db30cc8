// Numbrel, the numeric entry control: a caption, a field and spin arrows, which give way to small OK and
// Cancel buttons while the user types. Its class exists while "NUMBREL.DLL" is loaded.
#pragma once

#include "controls/ctlkit/dialog_editor.h"
#include "platform/user/messages.h"

inline constexpr const char* NUMBRELWCLASS = "NUMBRELWCLASS";

inline constexpr uint32_t NUMS_TEXT = 0x0001;  ///< free text, without a range or steps
inline constexpr uint32_t NUMS_FLOAT = 0x0002; ///< otherwise values are whole numbers
inline constexpr uint32_t NUMS_NOSPIN = 0x0004;
inline constexpr uint32_t NUMS_NOBUT = 0x0008; ///< no OK and Cancel
inline constexpr uint32_t NUMS_CAPRIGHT = 0x0010;

/// The caption, which is the window text, takes portion + 1 tenths of the width. An empty one with
/// portion 0 takes none.
inline constexpr uint32_t NUMS_PORTIONMASK = 0xF000;
inline constexpr int NUMS_PORTIONSHIFT = 12;

/// lParam: double*. The range starts as 0 to 100 and the step as 1. Setting a limit moves the other one
/// and the value as far as needed. Setting sends no notification.
inline constexpr uint16_t NUMM_GETMIN = 0x401;
inline constexpr uint16_t NUMM_SETMIN = 0x402;
inline constexpr uint16_t NUMM_GETMAX = 0x403;
inline constexpr uint16_t NUMM_SETMAX = 0x404;
inline constexpr uint16_t NUMM_GETVALUE = 0x405; ///< `NUMS_TEXT`: wParam the size, 0 for 256; lParam char*
inline constexpr uint16_t NUMM_SETVALUE = 0x406; ///< `NUMS_TEXT`: lParam const char*
inline constexpr uint16_t NUMM_GETSTEP = 0x407;
inline constexpr uint16_t NUMM_SETSTEP = 0x408;
inline constexpr uint16_t NUMM_SETSEL = 0x409; ///< as `EM_SETSEL`

/// Codes of WM_COMMAND. A dialog takes the value over on `NUMN_SPINRELEASE` and `NUMN_EDITEND`.
inline constexpr int NUMN_SPINPRESS = 1;
inline constexpr int NUMN_STEPPED = 2;
inline constexpr int NUMN_SPINRELEASE = 3;
inline constexpr int NUMN_EDITBEGIN = 4;
inline constexpr int NUMN_EDITEND = 6; ///< accepted or cancelled

/// The procedures of the control and of its field.
QV_EXPORT LRESULT NUMBRELWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT NUMBRELFILTERPROC(HWND field, uint16_t message, WPARAM wParam, LPARAM lParam);

/// For a dialog editor: a `CTLINFO` that the caller frees; no handle when memory has run out.
QV_EXPORT HGLOBAL NUMBRELINFO();
/// Lets the user edit the style in a `CTLSTYLE`; answers 1 after OK, else 0.
QV_EXPORT int16_t NUMBRELDOSTYLEDLG(HWND owner, HGLOBAL style, STRTOIDPROC textToId, IDTOSTRPROC idToText);
QV_EXPORT LRESULT NUMBRELSTYLEDLGPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
/// Writes as much as fits of a text such as "NUMS_FLOAT | NUMS_30", and answers the length written.
QV_EXPORT uint16_t NUMBRELCTLFLAGS(uint32_t style, char* text, uint16_t size);
