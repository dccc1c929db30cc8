// Finding text in the active document, and jumping to a line.
#pragma once

#include "platform/user/user.h"

namespace qv::macroedit {

/// Whether Next and Previous have a text to look for.
bool hasSearchText();

/// Asks for the text and the case and looks for it; nothing when the person cancels.
void findWithDialog();
/// Looks again for the kept text, forward (+1) or backward (-1) from the selection's start.
void findAgain(int direction);

/// Asks for a line and moves the caret to its start.
void goToLine();

} // namespace qv::macroedit
