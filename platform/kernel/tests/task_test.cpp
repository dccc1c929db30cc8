/*
 * Checks cooperative tasks: startTask runs the new task at once until it yields or ends, and Yield
 * passes control between it and the test. The tests record turns, directories, memory blocks and
 * modules to show what belongs to a task and what its end releases.
 */
#include "platform/kernel/memory.h"
#include "platform/kernel/path.h"
#include "platform/kernel/task.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(Tasks, TakeTurnsWhereTheyYieldEachInItsOwnDirectory)
{
    const ScratchDirectory directory;
    const std::string before = currentDirectory();
    std::string turns;
    HTASK seen;
    const HTASK task = startTask(LoadLibrary("probebase"), [&] {
        seen = GetCurrentTask();
        changeDirectory(directory.path());
        for (int turn = 0; turn < 2; ++turn) {
            // A turn is marked 'b' only if the task finds its own directory again, although the
            // test ran in another between turns.
            turns += currentDirectory() == fullPath(directory.path()) ? 'b' : '?';
            Yield();
        }
        return int16_t{0};
    });
    // It runs until it first waits.
    EXPECT_EQ(turns, "b");
    EXPECT_EQ(seen, task);
    EXPECT_NE(GetCurrentTask(), task);
    EXPECT_EQ(currentDirectory(), before);

    turns += 'a';
    // This Yield runs the second turn, the next lets the loop finish and the task end, and the
    // third finds no other task and answers false.
    EXPECT_TRUE(Yield());
    EXPECT_EQ(turns, "bab");
    EXPECT_TRUE(IsTask(task));
    EXPECT_TRUE(Yield());
    EXPECT_FALSE(IsTask(task));
    EXPECT_FALSE(Yield());
    EXPECT_EQ(currentDirectory(), before);
}

TEST(Tasks, AnEndedTaskLeavesOnlyItsSharedBlocks)
{
    HGLOBAL own;
    HGLOBAL shared;
    startTask(LoadLibrary("probetop"), [&] {
        own = GlobalAlloc(GMEM_MOVEABLE, 10);
        // GMEM_DDESHARE lets this block outlive the task, so the test has to free it itself.
        shared = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 10);
        // The task does not free this library; its end must do so.
        LoadLibrary("PROBEBASE.DLL");
        return int16_t{0};
    });
    EXPECT_EQ(GlobalSize(own), 0U);
    EXPECT_EQ(GlobalSize(shared), 10U);
    EXPECT_FALSE(GetModuleHandle("probetop"));
    EXPECT_FALSE(GetModuleHandle("probebase"));
    GlobalFree(shared);
}

TEST(Tasks, AnExceptionEndsOnlyItsTask)
{
    const HTASK task =
        startTask(LoadLibrary("probebase"), []() -> int16_t { throw std::runtime_error("lost"); });
    // The task threw before it ever yielded, so it has already ended when startTask returns its
    // handle.
    EXPECT_FALSE(IsTask(task));
    EXPECT_EQ(allTasks(), std::vector{GetCurrentTask()});
}

} // namespace
} // namespace qv::test
