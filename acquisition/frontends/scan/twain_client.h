// The scan dialog as the client of the TWAIN program: starting it, the conversation that hands it one
// acquisition's settings and brings back the image, and the choice of a source through the Source Manager.
#pragma once

#include "platform/user/messages.h"

namespace qv::scan {

/// Starts the TWAIN program hidden; false when it cannot be started.
bool enterTwainMode(HWND dialog);
void acquireThroughTwain(HWND dialog);
void selectTwainSource(HWND dialog);

enum class Ending {
    Close,  ///< the dialog closes once the program has ended the conversation, or after 5 seconds
    Switch, ///< the dialog stays, for the own scanners
};
void endConversation(HWND dialog, Ending ending);

/// Acts on the messages of the conversation and the dialog's timer; false for any other message.
bool conversationMessage(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam);

} // namespace qv::scan
