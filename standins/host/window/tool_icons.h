#pragma once

#include "platform/gdi/types.h"
#include "standins/host/window/commands.h"

namespace qv::host {

inline constexpr int kIconSize = 20;

/// Draws the icon of one of the host's own commands, with its top left at the context's origin.
void drawToolIcon(HDC dc, CommandId command, COLORREF ink);

} // namespace qv::host
