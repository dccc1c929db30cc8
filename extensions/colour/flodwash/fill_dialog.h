// The dialog "Fill Options".
#pragma once

#include "common/image.h"
#include "platform/user/messages.h"

QV_EXPORT LRESULT FILLDLG(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

namespace qv::flodwash {

/// Lets the user choose the options for an image of that type; true when they were confirmed, and are
/// now the module's.
bool askForOptions(PixelType type);

} // namespace qv::flodwash
