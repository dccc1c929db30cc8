// The messages of the example program "relay", which the tests of tasks start and talk to.
#pragma once

#include "platform/user/messages.h"

namespace qv::test::relay {

inline constexpr const char* kClass = "RelayWindow";
inline constexpr const char* kApplication = "Relay";
inline constexpr const char* kTopic = "Numbers";

/// Answers (its task, whether another task sent it).
inline constexpr uint16_t kAskTask = WM_USER + 1;
/// wParam: a depth; lParam: a window of another task. Sends itself to that window with one less, and
/// answers ten times the answer plus its depth: nested sends answer each in turn.
inline constexpr uint16_t kBounce = WM_USER + 2;
/// lParam: a window, which gets `kPosted` with the same wParam posted back.
inline constexpr uint16_t kPostBack = WM_USER + 3;
inline constexpr uint16_t kPosted = WM_USER + 4;
/// Answers how often the program has been asked this.
inline constexpr uint16_t kCount = WM_USER + 6;
/// lParam: a buffer of 256 bytes, which receives the program's current directory.
inline constexpr uint16_t kAskDirectory = WM_USER + 5;

} // namespace qv::test::relay
