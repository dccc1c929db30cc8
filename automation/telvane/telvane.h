// Telvane: the library through which outside programs drive the host. The host registers its main
// window; every function of an outside program then becomes one message to that window. A program of
// another task waits for the host's answer in a loop of its own, and then sees only 16 bits of it.
#pragma once

#include "automation/telvane/command_functions.h"
#include "platform/user/messages.h"

/// Registers the host's main window for the task that calls it; `value` is kept for `QVGETTRACK`. Answers
/// 1, or 0 and changes nothing while a window is registered already.
QV_EXPORT uint16_t INITTELVANE(HWND window, uint32_t value);
/// Ends every wait for the host that is in progress, closes the tracked windows and withdraws the
/// registration. Answers 0.
QV_EXPORT uint16_t CLOSETELVANE();
