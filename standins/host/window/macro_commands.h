// The commands that ask the user about macro files. Failures are thrown as `UserError`.
#pragma once

#include "standins/host/script/player.h"

namespace qv::host {

void playAsking(PlayMode mode);

/// Stops the macro that is playing, or else the recording, which is offered for saving.
void stopMacro();

/// Before the program ends; false when the user wants to go on instead.
bool offerToSaveRecording();

} // namespace qv::host
