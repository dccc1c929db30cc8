#pragma once

#include "platform/kernel/types.h"

using HTASK = Handle<struct TaskTag>;

/// The task that is running, which owns the windows it makes and a message queue. The program is the
/// only task.
constexpr HTASK GetCurrentTask()
{
    return HTASK{1};
}
