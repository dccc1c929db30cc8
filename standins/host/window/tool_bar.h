#pragma once

#include "platform/user/messages.h"

namespace qv::host {

/// Rows of buttons that send the frame their menu commands; a narrow bar takes more rows.
HWND createToolBar(HWND frame);

/// That of a bar of this width, which has room for all the buttons.
int toolBarHeight(int width);

/// Where a command's button lies in the bar; empty when it has none.
RECT toolButtonRect(int command);

} // namespace qv::host
