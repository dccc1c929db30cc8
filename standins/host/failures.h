// How failures reach the user.
#pragma once

#include "common/status.h"
#include "standins/host/user_error.h"

#include <functional>

namespace qv::host {

/// Throws the `UserError` that a library's status stands for, unless it is a success.
void check(Status status);

/// Runs an action on the user's behalf, and shows in a message box why it failed if it did.
bool attempt(const std::function<void()>& action);

/// Shows why something failed, as `attempt` does.
void showFailure(const std::string& reason);

/// Keeps the reason why a statement cannot work, for an extension that is not going to tell.
void noteHiddenFailure(std::string_view reason);

/// Throws for a failure that no result reported: a noted one, or a call into VEXFLT or VEXOP.
void checkForHiddenFailure();

/// While on, a message box is not shown but answered at once and noted as a hidden failure.
void treatMessageBoxesAsFailures(bool on);

} // namespace qv::host
