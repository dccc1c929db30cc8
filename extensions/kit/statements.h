// Recording statements, and letting the user confirm the ones that play.
#pragma once

#include "common/command_table.h"
#include "extensions/kit/services.h"
#include "platform/kernel/text.h"

namespace qv::kit {

void record(const std::string& statement);

/// A real number as statements and profiles write it: nine places, keeping ".0".
std::string realText(double value);

/// Whether the code is one of `first`, `first` + 10, ..., `last`.
constexpr bool isInBlock(uint16_t code, uint16_t first, uint16_t last)
{
    return code >= first && code <= last && (code - first) % 10 == 0;
}

bool isInteractive();

/// The id of the host's menu item that runs one of a module's commands, -1 standing for its only one; 0
/// when the menus have none.
uint16_t menuCommandOf(const char* module, int16_t subCommand);

/// Has the host run the menu command that opens one of this module's dialogs; -1 stands for its only one.
void openThroughMenu(const char* module, int16_t subCommand);

/// Waits while the user works; true when the settings are still to be applied.
bool waitForUser(const char* prompt);
/// Ends that wait. It is harmless when there is none.
void endWaitForUser();

} // namespace qv::kit
