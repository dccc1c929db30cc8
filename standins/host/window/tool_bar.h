#pragma once

#include "platform/user/messages.h"

namespace qv::host {

inline constexpr int kToolBarHeight = 36;

/// A row of buttons that send the frame their menu commands.
HWND createToolBar(HWND frame);

/// Where a command's button lies in the bar; empty when it has none.
RECT toolButtonRect(int command);

} // namespace qv::host
