// How a statement of a script, or a command of an outside program, reaches whoever executes it.
#pragma once

#include "common/command_table.h"
#include "platform/user/messages.h"

namespace qv::host {

/// Runs the command in the host or in its extension, and answers the extension's result. Throws
/// `UserError` when the host's own statement fails, or when the extension cannot be loaded.
MacroResult execute(const MacroCommand& command, const MacroArgBlock& arguments);

/// The answer to `WM_HOSTCOMMAND`: the result of the command with that code, `MACRO_BADCODE` for a code
/// that has no command function, and `MACRO_FAILED` for a failure, which the user is shown.
LRESULT runHostCommand(WPARAM code, LPARAM arguments);

} // namespace qv::host
