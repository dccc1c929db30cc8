/*
 * Lets tasks take turns on fibers, without preemption: the turn changes hands in `switchTo` alone,
 * which is entered when a task starts, waits or ends. `nextTask` chooses who follows, from the
 * `ready` flags and the `hasWork` hook of the layer above. All state sits in one `Scheduler`,
 * whose `running` must name the task whose stack is in use. A call that gives the turn away
 * returns only once another task has switched back.
 */
#include "platform/kernel/task.h"

#include "platform/kernel/census.h"
#include "platform/kernel/fiber.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/path.h"

#include <list>

using namespace qv;

namespace {

struct Task {
    HTASK handle;
    HINSTANCE instance;
    std::unique_ptr<Fiber> fiber;
    std::string directory; ///< while it does not run
    bool ready = false;    ///< it gave the turn away without waiting for anything
    // Set while the task is still in the list, so that `findTask` and `wantsTurn` pass it over.
    bool ended = false;
    HTASK handedBy; ///< the task that gave it the turn last
};

struct Scheduler {
    std::list<Task> tasks;
    Task* running = nullptr;
    std::unique_ptr<Task> ended; ///< whose stack is freed once another one runs
    TaskEvents events;
    // The first task has handle 1, so the first one started gets 2.
    uint16_t latestHandle = 1;
    Tally census{"task"};
};

/// Never destroyed: a task may still be suspended when the program ends.
Scheduler& scheduler()
{
    static Scheduler& instance = []() -> Scheduler& {
        auto& created = *new Scheduler;
        // The first task's fiber gets no body: it stands for the stack that is running already.
        created.tasks.push_back({.handle = HTASK{1}, .fiber = std::make_unique<Fiber>()});
        created.running = &created.tasks.front();
        return created;
    }();
    return instance;
}

// Made when the kernel is loaded, so that asking for the running task never allocates.
[[maybe_unused]] const Scheduler& madeAtLoad = scheduler();

Task* findTask(HTASK handle)
{
    for (Task& task : scheduler().tasks) {
        if (task.handle == handle && !task.ended)
            return &task;
    }
    return nullptr;
}

/// A task that merely gave the turn away counts only when `readyCounts`.
bool wantsTurn(const Task& task, bool readyCounts = true)
{
    // Until the hook is set, only tasks that are `ready` want the turn.
    const auto hasWork = scheduler().events.hasWork;
    return !task.ended && ((readyCounts && task.ready) || (hasWork && hasWork(task.handle)));
}

/// The preferred task, else the next that wants the turn after the running one, in order of starting.
Task* nextTask(HTASK preferred, bool readyCounts = true)
{
    Task* running = scheduler().running;
    if (Task* favourite = findTask(preferred);
        favourite && favourite != running && wantsTurn(*favourite, readyCounts))
        return favourite;
    std::list<Task>& tasks = scheduler().tasks;
    auto position = std::ranges::find(tasks, running, [](Task& task) { return &task; });
    // Visits each other task once, wrapping at the end: with tasks 1, 2 and 3 and 2 running, it
    // asks 3 and then 1.
    for (size_t step = 1; step < tasks.size(); ++step) {
        if (++position == tasks.end())
            position = tasks.begin();
        if (&*position != running && wantsTurn(*position, readyCounts))
            return &*position;
    }
    return nullptr;
}

// Suspends the running task inside this call. `next` resumes after its own `switchFrom`, or begins
// its body if it is new.
void switchTo(Task& next, bool leaving)
{
    Task& running = *scheduler().running;
    // The process has one current directory, so each task's is stored while others run. A task
    // that is leaving needs its own no more.
    if (!leaving)
        running.directory = currentDirectory();
    if (next.directory != currentDirectory())
        changeDirectory(next.directory);
    next.handedBy = running.handle;
    scheduler().running = &next;
    next.fiber->switchFrom(*running.fiber, leaving);

    // Back in `running`.
    scheduler().ended.reset();
    // The flag describes a suspended task only; left set, it would count at the next switch.
    running.ready = false;
    if (scheduler().events.resumed)
        scheduler().events.resumed();
}

// Runs on the stack of the task that ends, so it cannot free that stack or return. The `ended`
// hook comes first, while the task's blocks and module are still there.
[[noreturn]] void endRunningTask()
{
    Scheduler& all = scheduler();
    Task& task = *all.running;
    if (all.events.ended)
        all.events.ended(task.handle);
    freeBlocksOfTask(task.handle);
    FreeLibrary(task.instance);
    freeModulesOfTask(task.handle);
    task.ended = true;
    all.census.remove();

    Task* next = nextTask(task.handedBy);
    // Nobody wants the turn, so it goes to the first task, which waits for the outside world.
    if (!next)
        next = &all.tasks.front();
    auto position = std::ranges::find(all.tasks, &task, [](Task& each) { return &each; });
    // Moved out of the list before the erasure, which would otherwise destroy the fiber whose
    // stack is in use. From here `task` is dangling, and `running` must point at the moved object
    // for `switchTo`.
    all.ended = std::make_unique<Task>(std::move(*position));
    all.tasks.erase(position);
    all.running = all.ended.get();
    switchTo(*next, true);
    __builtin_trap();
}

HTASK newHandle()
{
    HTASK handle;
    // The counter wraps after 65535: 0 is the empty handle, 1 is the first task's, and a number
    // still in use is skipped.
    do
        handle.value = ++scheduler().latestHandle;
    while (!handle || handle.value == 1 || findTask(handle));
    return handle;
}

} // namespace

HTASK GetCurrentTask()
{
    return scheduler().running->handle;
}

bool Yield()
{
    return runOtherTasks(true);
}

bool IsTask(HTASK task)
{
    return findTask(task) != nullptr;
}

namespace qv {

void setTaskEvents(const TaskEvents& events)
{
    scheduler().events = events;
}

HTASK startTask(HINSTANCE instance, std::function<int16_t()> body)
{
    try {
        Scheduler& all = scheduler();
        // Handle and fiber are made before the list grows, so running out of memory here leaves no
        // half-made task in it.
        const HTASK handle = newHandle();
        auto fiber = std::make_unique<Fiber>([body = std::move(body)] {
            try {
                body();
            } catch (...) {
                // A task's failure is its own; the others go on.
            }
            endRunningTask();
        });
        Task& task = all.tasks.emplace_back(Task{.handle = handle,
                                                 .instance = instance,
                                                 .fiber = std::move(fiber),
                                                 .directory = currentDirectory()});
        all.census.add();
        // The starter waits for nothing; without the flag the new task might find nobody to hand
        // the turn back to.
        all.running->ready = true;
        switchTo(task, false);
        return handle;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool runOtherTasks(bool ready, HTASK preferred)
{
    Task* next = nextTask(preferred.value ? preferred : scheduler().running->handedBy);
    if (!next)
        return false;
    // Set only when a switch follows; `switchTo` clears it on the way back.
    scheduler().running->ready = ready;
    switchTo(*next, false);
    return true;
}

bool runBusyTasks()
{
    // Ignores `ready`: of two tasks that only poll, neither is chosen, and the caller gets false.
    Task* next = nextTask(scheduler().running->handedBy, false);
    if (!next)
        return false;
    scheduler().running->ready = true;
    switchTo(*next, false);
    return true;
}

void waitInFirstTask()
{
    Task& first = scheduler().tasks.front();
    if (&first == scheduler().running)
        return;
    // The task is really waiting, so from now on only `hasWork` can bring it the turn.
    scheduler().running->ready = false;
    switchTo(first, false);
}

std::vector<HTASK> allTasks()
{
    std::vector<HTASK> handles;
    for (const Task& task : scheduler().tasks)
        handles.push_back(task.handle);
    return handles;
}

HINSTANCE instanceOfTask(HTASK task)
{
    const Task* found = findTask(task);
    return found ? found->instance : HINSTANCE{};
}

} // namespace qv
