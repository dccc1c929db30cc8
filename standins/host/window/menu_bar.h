#pragma once

#include "platform/user/messages.h"

namespace qv::host {

/// Its last pop-up is the one that lists the images.
HMENU createMenuBar();

/// Greys, checks and names the items as things stand.
void updateMenuBar(HMENU bar);

/// True when the message was a shortcut key.
bool handleShortcut(const MSG& message);

} // namespace qv::host
