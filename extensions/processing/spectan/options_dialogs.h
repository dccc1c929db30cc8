#pragma once

#include "platform/user/messages.h"

QV_EXPORT LRESULT DLGFORWARDOPTIONS(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT DLGINVERSEOPTIONS(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::spectan {

/// Runs the dialog for the inverse and the filters while a spectrum is active, else the one for the forward
/// transform. Choices hold at once, however the dialog is closed.
void editOptions();

} // namespace qv::spectan
