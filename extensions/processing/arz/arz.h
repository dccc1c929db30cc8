// Arz, the extension of the ellipse tool, the outline tool and the manager of named areas.
#pragma once

#include "common/extension.h"

/// The two tools, each an `AreaToolEntry`. All requests but `ARZTOOL_QUERY` answer -1. The ellipse's stage
/// is 1 before there is one and then 2; the outline's is 0 for none, 1 while it is drawn and 2 once closed.
QV_EXPORT int16_t ARZELLIPSE(HWND mainWindow, HWND toolButton, uint16_t request, const void* params);
QV_EXPORT int16_t ARZIRREGULAR(HWND mainWindow, HWND toolButton, uint16_t request, const void* params);

/// Opens or activates the manager's dialog, and answers 1.
QV_EXPORT int16_t ARZMANAGER(HWND mainWindow);
/// Writes the named areas to "qvarz.ini" in the host's directory, and forgets them in any case. Answers 0,
/// leaving the file as it was, when there are none or the writing fails.
QV_EXPORT int16_t ARZSAVETOFILE(HWND mainWindow);
/// Reads them from there; 0 when that cannot be done.
QV_EXPORT int16_t ARZRESTOREFROMFILE(HWND mainWindow);

QV_EXPORT int16_t WEP(int16_t reason);

/// What the tools and the manager register with the host, and the procedures of the two dialogs.
QV_EXPORT LRESULT ARZELLIPSEPROC(HWND window, int16_t clientId, int16_t stage, uint16_t message,
                                 WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT ARZIRREGPROC(HWND window, int16_t clientId, int16_t stage, uint16_t message, WPARAM wParam,
                               LPARAM lParam);
QV_EXPORT LRESULT ARZCLIENTPROC(HWND window, int16_t clientId, int16_t stage, uint16_t message, WPARAM wParam,
                                LPARAM lParam);
QV_EXPORT LRESULT OUTLINEDLG(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DLGARZMGR(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
