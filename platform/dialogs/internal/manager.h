#pragma once

#include "platform/dialogs/dialogs.h"

namespace qv::dialogs {

/// Gives a control the focus as Tab does, with all of an edit's text selected.
void focusControl(HWND control);

/// Runs a modal dialog with those of the windows disabled that are enabled now.
int runModal(const ui::Dialog& declaration, HWND owner, DLGPROC procedure, LPARAM parameter,
             std::vector<HWND> blocked);

/// Presses the dialog's button with that id, or sends the command without one. A disabled button beeps.
void sendCommand(HWND dialog, int id);

} // namespace qv::dialogs
