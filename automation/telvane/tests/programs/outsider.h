// The outside program "outsider", which the tests of calls from other tasks start and hand their calls.
#pragma once

#include "platform/user/messages.h"

#include <functional>

namespace qv::test::outsider {

inline constexpr const char* kClass = "OutsiderWindow";

/// A call that the program makes in its own task, given its window.
struct Request {
    std::function<int32_t(HWND own)> call;
    int32_t answer = 0;
    bool done = false;
};

/// lParam: a `Request`, which the program runs when it fetches this message.
inline constexpr uint16_t kRun = WM_USER + 1;

} // namespace qv::test::outsider
