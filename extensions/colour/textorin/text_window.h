// The text tool's window "Text", and the floating text that it hands to the host.
#pragma once

#include "common/host.h"
#include "platform/user/messages.h"

QV_EXPORT LRESULT SELFONTDLG(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT TEXTCLIENT(HWND window, int16_t clientId, int16_t stage, uint16_t message, WPARAM wParam,
                             LPARAM lParam);
QV_EXPORT int16_t APPLYTEXTTODOCUMENT(RECT rect, int16_t apply);

namespace qv::textorin {

/// Opens the window, or closes it when it is open or its menu item is checked.
void toggleWindow(uint16_t menuCommand);

} // namespace qv::textorin
