// Tasks: programs that take turns in one process. Each runs on a stack of its own and has its own
// current directory; the platform's upper layers give it a message queue. A task runs until it waits,
// and only there does another one run: the one that handed it the turn if that one has something to
// do, or else the next one that has.
#pragma once

#include "platform/kernel/module.h"
#include "platform/kernel/types.h"

#include <functional>
#include <vector>

/// The task that is running. The program's own thread is the first task, which never ends.
QV_PLATFORM HTASK GetCurrentTask();
/// Lets the other tasks that have something to do run first. False when none had.
QV_PLATFORM bool Yield();
QV_PLATFORM bool IsTask(HTASK task);

namespace qv {

/// What the layer with the queues tells the tasks.
struct TaskEvents {
    /// Whether a task that waits has something to do now.
    bool (*hasWork)(HTASK task) = nullptr;
    /// Runs in a task each time that it gets the turn back.
    void (*resumed)() = nullptr;
    /// Runs in a task that has ended, before its module is freed.
    void (*ended)(HTASK task) = nullptr;
};
QV_PLATFORM void setTaskEvents(const TaskEvents& events);

/// Starts `body` as a task of the module, which it keeps loaded until the task ends, and runs it until it
/// first waits. No task when memory has run out.
QV_PLATFORM HTASK startTask(HINSTANCE instance, std::function<int16_t()> body);

/// Called where the running task waits: runs another task that has something to do, preferring
/// `preferred`, and returns once the turn has come back. False at once when no other task had anything.
/// A task that is `ready` counts as having something to do meanwhile.
QV_PLATFORM bool runOtherTasks(bool ready, HTASK preferred = {});

/// As `runOtherTasks` for a task that is ready, but runs only tasks that have something to do, not those that
/// merely gave the turn away: two of them would hand it to each other for ever.
QV_PLATFORM bool runBusyTasks();

/// Called by a task other than the first that waits while no task has anything to do: only the first waits
/// for the outside world, so that whatever comes from there is dealt with on its stack.
QV_PLATFORM void waitInFirstTask();

/// The living tasks, the first one first.
QV_PLATFORM std::vector<HTASK> allTasks();
QV_PLATFORM HINSTANCE instanceOfTask(HTASK task);

} // namespace qv
