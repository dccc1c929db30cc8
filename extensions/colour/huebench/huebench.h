// Huebench, the colour editor: one modal dialog that edits a colour in RGB or in hue, saturation and value.
#pragma once

#include "common/edit_colour.h"
#include "platform/user/messages.h"

/// Runs the editor over the parent of `window`. 1 after OK, with the record changed; 0 after Cancel, with
/// it as it was; -1 when the dialog cannot be made.
QV_EXPORT uint16_t EDITCOLOR(HWND window, EditColorRecord* color);

QV_EXPORT LRESULT EDITCOLORFUNC(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);
