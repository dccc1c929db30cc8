// The palette tool window: 256 cells from which the user picks the host's drawing colours.
#pragma once

#include "extensions/kit/services.h"

QV_EXPORT LRESULT COLORPICKPROC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT COLORPICKCLIENT(HWND window, int16_t clientId, int16_t stage, uint16_t message,
                                  WPARAM wParam, LPARAM lParam);

namespace qv::swatchel {

bool isOpen();
/// Opens the window for a menu item, which stays checked while it is open; false when it cannot.
bool openPicker(uint16_t menuCommand);
/// Records "QvPalShow(0)" when `recorded`.
void closePicker(bool recorded);

} // namespace qv::swatchel
