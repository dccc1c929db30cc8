// The one way by which the library's functions deliver a message to a window of the host.
#pragma once

#include "platform/user/messages.h"

#include <cstdint>

namespace qv::telvane {

/// What a cross-task call answers when the host withdrew its registration before completing it, or when
/// the host could not note it or its message could not be posted.
inline constexpr int32_t kCallDropped = 0xFFFF;

/// Sends the message when the caller runs in the host's task, or when the window is not the host's main
/// window, and answers the full result. From another task, posts it to the host and processes the messages
/// of the caller's active window until the host completes the call; then only the result's low 16 bits
/// arrive, zero-extended.
int32_t hostCall(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam);

} // namespace qv::telvane
