#pragma once

#include "platform/user/user.h"

namespace qv::host {

/// Posted to the main window for when an extension's operation has returned.
inline constexpr uint16_t WM_OPERATIONDONE = WM_USER + 1;

/// Makes the application's frame with its menu, tool bar, status line and room for the images.
void createMainWindow();

/// Moves the frame so that the images fill the screen, or back to where it was.
void toggleFrameHidden();
bool isFrameHidden();

/// The filter of the main loop: dialog keys, shortcuts, and Esc while a macro plays.
bool handleKeys(MSG& message);

} // namespace qv::host
