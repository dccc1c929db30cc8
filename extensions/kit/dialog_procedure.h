// The body of a dialog procedure whose dialog sets itself up once and acts on its commands.
#pragma once

#include "platform/dialogs/dialogs.h"

namespace qv::kit {

/// Calls `start(window)` for WM_INITDIALOG and `command(window, id, notification)` for WM_COMMAND, answering
/// that both were dealt with; every other message goes to the dialog's default handling.
template <class Start, class Command>
LRESULT setUpAndCommand(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam, Start start,
                        Command command)
{
    if (message == WM_INITDIALOG) {
        start(window);
        return 1;
    }
    if (message == WM_COMMAND) {
        command(window, static_cast<int>(wParam), HIWORD(lParam));
        return 1;
    }
    return 0;
}

} // namespace qv::kit
