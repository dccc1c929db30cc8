// Shotbox captures the screen, the active window, its client area or a dragged rectangle into a numbered
// image file, by a hot key that its keyboard hook watches or by a statement. The host calls these entries
// by their names.
#pragma once

#include "common/macro.h"
#include "platform/kernel/module.h"
#include "platform/user/messages.h"

/// The results of `CAPTURESCREEN`.
enum CaptureResult : int16_t {
    CAPTURE_DONE = 0,
    CAPTURE_NOMEMORY = 1, ///< also a screen that cannot be captured, or nothing of the rectangle on it
    CAPTURE_NOPLUGIN = 2,
    CAPTURE_NOFILE = 3,
    CAPTURE_NOPALETTE = 4,
    CAPTURE_NORESOLUTION = 5,
    CAPTURE_NOTWRITTEN = 6,
};

/// Registers the class of the selection window.
QV_EXPORT int16_t LIBMAIN(HINSTANCE module);
QV_EXPORT int16_t WEP(int16_t exitCode);

/// The first call reads the settings and the formats and installs the hook; later calls only count.
QV_EXPORT int16_t INSTALLFILTERHOOK(HWND mainWindow);
/// The last release removes the hook and writes the settings that changed.
QV_EXPORT int16_t REMOVEFILTERHOOK();
QV_EXPORT LRESULT KEYBDFILTERFUNC(int16_t code, WPARAM virtualKey, LPARAM keyData);

/// The index of the format in the formats table.
QV_EXPORT int16_t SETCAPTUREFFORMAT(int16_t format);
/// 0 the screen, 1 the active window, 2 its client area, 3 a dragged rectangle; others are refused.
QV_EXPORT int16_t SETCAPTUREAREA(int16_t area);
QV_EXPORT int16_t SCSETHOTKEYS(HWND owner);
/// Runs the options dialog; -1 when there is no memory for it.
QV_EXPORT int16_t SCSETCAPTOPTS(HWND owner);
/// One capture with the current settings; `rect` (right and bottom outside) for area 3.
QV_EXPORT int16_t CAPTURESCREEN(const RECT* rect);
QV_EXPORT MacroResult SCMACROEXECFUNCTION(HWND mainWindow, uint16_t functionCode, const MacroArgBlock* args,
                                          MacroExecBlock* exec);

QV_EXPORT LRESULT SHOTBOXWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT SETHOTKEYSPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT SETCAPTOPTSPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT LISTBOXPROC(HWND list, uint16_t message, WPARAM wParam, LPARAM lParam);
