// The macro editor: a frame with one document window per script, each a multi-line edit.
#pragma once

#include "platform/user/user.h"

namespace qv::macroedit {

enum Command : uint16_t {
    kNew = 1001,
    kOpen = 1002,
    kSave = 1003,
    kSaveAs = 1004,
    kPrint = 1005,
    kExit = 1006,
    kUndo = 2001,
    kCut = 2002,
    kCopy = 2003,
    kPaste = 2004,
    kDelete = 2005,
    kFind = 3001,
    kFindNext = 3002,
    kFindPrevious = 3003,
    kGotoLine = 3010,
    kTile = 4001,
    kCascade = 4002,
    kCloseAll = 4003,
};

} // namespace qv::macroedit

// The program's `WINMAIN` runs the editor until its frame is closed and answers 0, or 1 when it cannot start.
// The command line names the scripts to open, separated by blanks, a name with a blank in double quotes;
// with none it starts with an untitled document. The window classes are registered unless `previous` runs
// already.

QV_EXPORT LRESULT MPFRAMEWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT MPMDICHILDWNDPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT EDITSUBCLASSPROC(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
